// The five printed forms with the longest texts and the widest values their
// columns allow, read back from their PDFs by poppler: no word outside its
// cell or frame, no two words over one another, nothing missing, the long
// texts whole ("Кому:", "Затребовал:", the organisation line, signatures),
// and the system's decimal separator in every number. Runs under C.UTF-8 and
// ru_RU.UTF-8.
#include "StockDocumentFixture.h"

#include "../engine/PrintedLayout.h"

#include "reports/documents/DocumentForms.h"
#include "support/LocaleRun.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using namespace torvek::reports;
using torvek::test::LocaleRun;

namespace {

// The widest letters of the print, in words of nine, to `length` characters.
QString wide(int length) {
    // Nine letters, so with its joining space each further word adds ten characters.
    const QString word = QStringLiteral("ЖЩШЮМЖЩШЮ");
    QString text;
    while (text.size() < length)
        text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    // The loop overshoots and the cut brings the text back to its limit, then trimming drops a
    // blank left at the cut. For 150 the text grows 9, 19, … 149, 159; the first 150 characters
    // end in a space, so 149 remain.
    return text.left(length).trimmed();
}

// Running text as long as its column, from a real phrase.
QString longText(const QString& phrase, int length) {
    QString text = phrase;
    // Whole phrases are added until the length is reached, so the cut in the last step may fall in
    // the middle of a word. A phrase already longer than `length` is only cut.
    while (text.size() < length)
        text += QLatin1Char(' ') + phrase;
    return text.left(length).trimmed();
}

// One set of values serves the database rows, the print inputs and the expected texts. Both
// functions below fill it by position and every field is a QString, so a field moved here without
// moving its value there still compiles and puts texts in the wrong columns.
struct Texts {
    QString organisation; // 150
    QString party;        // 150, every counterparty
    QString info;         // 190, the supplementary information
    QString position;     // the signatory's position
    QString name;         // the signatory's name
    QString boss;         // 150
    QString chief;        // 150
    QString material;     // 150, and grade, size, brand, profile
    QString passport;     // 15
    QString unitCode;     // 3
    QString unitName;     // 10
    QString place;        // 150, rack and cell
    QString number;       // 15, document numbers
};

// Values stand in the order of the fields of Texts. The codes are one unbroken run of a letter,
// with no space at which a narrow cell could wrap them, while the long texts can break after every
// ninth letter.
Texts widestTexts() {
    return {wide(150),
            wide(150),
            wide(190),
            wide(150),
            wide(150),
            wide(150),
            wide(150),
            wide(150),
            QString(15, QChar(u'Ж')),
            QString(3, QChar(u'Ж')),
            QString(10, QChar(u'Ж')),
            wide(150),
            QString(15, QChar(u'Ж'))};
}

// What a warehouse really has: the issue's examples at their full length.
Texts realTexts() {
    // Same order of fields as above. Only the texts that should reach the limit of their column go
    // through longText; names, positions and codes keep their natural length.
    return {longText(QStringLiteral("Северо-Западное территориальное управление "
                                    "материально-технического снабжения и комплектации"),
                     150),
            longText(QStringLiteral("Ремонтно-механическая мастерская участка "
                                    "горюче-смазочных материалов"),
                     150),
            longText(QStringLiteral("Получатель Константинопольский Александр Ф., "
                                    "доверенность № 000123 от 01.03.2001"),
                     190),
            QStringLiteral("Заведующий складом горюче-смазочных материалов"),
            QStringLiteral("Константинопольская-Щербатова Е. Ф."),
            QStringLiteral("Верхнеднепровский-Преображенский Аристарх Вениаминович"),
            QStringLiteral("Старокозьмодемьянская-Николаевская Валентина Святославовна"),
            longText(QStringLiteral("Трубка поливинилхлоридного пластиката "
                                    "термоусаживаемая"),
                     150),
            QStringLiteral("ПС-0000123456/7"),
            QStringLiteral("ШТ"),
            QStringLiteral("килограмм"),
            longText(QStringLiteral("Стеллаж металлический северный"), 150),
            QStringLiteral("НК-000000012345")};
}

// Fifteen significant digits are what a double is sure to keep, so neither this value nor the
// amount loses its last decimal. The minus sign makes each one character wider still.
constexpr double quantity = -999999999999.999; // 15 digits, three of them decimals
constexpr double amount = -9999999999999.99;   // 15 digits, two of them decimals
// Written as a subtraction because 2147483648 does not fit an int, and a minus sign applies only
// after the literal has its type. Printed, it takes eleven characters with the sign.
constexpr int integer = -2147483647 - 1;       // the widest INTEGER

// A database whose every printed column holds the longest or widest value.
class WidestDocuments {
public:
    // Fills every table the forms are tested on; the rows must be there before build() is called.
    // `material` without a prefix is the code shared by all rows, `texts.material` the long text.
    explicit WidestDocuments(const Texts& texts) : texts_(texts) {
        // The organisation record and the counterparties that come with the fixture go first, so
        // that only the long texts below can be printed.
        fixture_.insert(QStringLiteral("DELETE FROM SERV_INFO"), {});
        fixture_.insert(QStringLiteral("DELETE FROM KART_POST"), {});
        // The organisation's text goes into both name columns, so a form shows the long text
        // whichever of the two it takes.
        fixture_.insert(QStringLiteral("INSERT INTO SERV_INFO (IDNUM, STR_PODR_NAIM_ORG, NAIM_ORG, "
                                       "BOSS, GL_BUH, STR_PODR_VID_D) VALUES (1, ?, ?, ?, ?, ?)"),
                        {texts.organisation, texts.organisation, texts.boss, texts.chief, integer});
        // These are the codes the document rows below refer to: 000001 the warehouse, 000002 the
        // recipient, 000003 the responsible person, 000004 the supplier. All get the same text, in
        // the name and in the description.
        for (const char* code : {"000001", "000002", "000003", "000004"})
            fixture_.insert(
                QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_D, DESCRIPTION) "
                               "VALUES (?, ?, ?, ?)"),
                {QString::fromLatin1(code), texts.party, integer, texts.party});
        fixture_.insert(QStringLiteral("INSERT INTO KART_EDM (KOD, NAIM) VALUES (?, ?)"),
                        {texts.unitCode, texts.unitName});
        // The account is a fixed '1001' in the statement and takes no bound value, so twelve
        // values follow for thirteen columns. Name, grade, size, brand and profile all carry the
        // same long text.
        fixture_.insert(
            QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, TSORT, "
                           "TSIZE, MARKA, PROFIL, NIMENKL_NUM, NUM_PASSPORT, SROK_GODN, "
                           "NORMA_Z, CENA) VALUES (?, ?, ?, '1001', ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?)"),
            {material, texts.material, texts.unitCode, texts.material, texts.material,
             texts.material, texts.material, integer, texts.passport, integer, quantity, amount});
        // The two rows of each document differ only in NUM_DOK_POR, which takes the loop counter.
        // With two rows, a full row stands next to another full one in the table.
        for (int line = 1; line <= 2; ++line) {
            // Quantity is bound twice, for KOL_VO and KOL_VO_FIKTIV, and amount twice, for CENA
            // and SUMMA. The price is therefore not the quotient of the two: the row is made for
            // width, not for sense.
            fixture_.insert(
                QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, "
                               "OTVET, KOD_MAT, KOL_VO, KOL_VO_FIKTIV, CENA, SUMMA, OPER, "
                               "KOD_A_UCHET, COR_CH, OT_PERIOD, KOD_PART) VALUES (?, ?, ?, "
                               "'000001', '000002', '000003', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {texts.number, StockDocumentFixture::documentDay, line, material, quantity,
                 quantity, amount, amount, integer, integer, integer,
                 StockDocumentFixture::period});
            // Here warehouse 000001 is the receiving side (POLUCH), while in the issue above it is
            // the sender (OTPR). The document number is the same in both tables, so one set of
            // inputs finds either document.
            fixture_.insert(
                QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, "
                               "KOD_MAT, KOL_VO, KOL_VO_FIKTIV, CENA, SUMMA, OPER, KOD_A_UCHET, "
                               "COR_CH, STR_COMP, NUM_SOPR_DOK, NUM_PLAT_DOK, PLACE_STELL, "
                               "PLACE_CELL, OT_PERIOD, KOD_PART) VALUES (?, ?, ?, '000001', "
                               "'000004', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                {texts.number, StockDocumentFixture::documentDay, line, material, quantity,
                 quantity, amount, amount, integer, integer, integer, texts.party, texts.number,
                 texts.number, texts.place, texts.place, StockDocumentFixture::period});
        }
        // This row has no document number: warehouse, material, period and part identify it, and
        // they repeat those of the documents above.
        fixture_.insert(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, KOL_VO, CENA, "
                                       "SUMMA, PLACE_STELL, PLACE_CELL, OT_PERIOD, KOD_PART) "
                                       "VALUES ('000001', ?, '1001', ?, ?, ?, ?, ?, ?, 0)"),
                        {material, quantity, amount, amount, texts.place, texts.place,
                         StockDocumentFixture::period});
    }

    // Starts from the fixture's ordinary inputs for the long number and replaces the texts that a
    // user supplies rather than a table. The material is set for every form, so build() needs no
    // case for the one that asks for it.
    DocumentInputs inputs() const {
        DocumentInputs inputs = StockDocumentFixture::inputs(texts_.number);
        inputs.supplementaryInfo = texts_.info;
        inputs.userName = texts_.name;
        inputs.userPosition = texts_.position;
        inputs.material = material;
        return inputs;
    }

    // `form` must be a known name, because the result of find() is used without a check. When the
    // form refuses, the refusal text is dropped and the caller gets a null pointer, which it has
    // to test; otherwise the caller owns the report.
    std::unique_ptr<Report> build(const QString& form) {
        BuiltDocument document = DocumentForms::find(form)->build(fixture_.transaction(), inputs());
        return std::move(document.report);
    }

    // Static, so that the constructor's rows and inputs() cannot name different materials.
    static inline const QString material = QStringLiteral("10010001");

private:
    // A copy, since inputs() needs the texts after the constructor's argument may be gone.
    Texts texts_;
    StockDocumentFixture fixture_;
};

// The long texts every form must print whole, by form.
QList<std::pair<QString, QString>> longLines(const QString& form, const Texts& texts) {
    // Each pair is the beginning by which a cell is found and the whole text expected in it. The
    // organisation line is expected on every form.
    QList<std::pair<QString, QString>> lines{
        {QStringLiteral("Организация:"), QStringLiteral("Организация: ") + texts.organisation}};
    if (form == QLatin1String("m15")) {
        lines.append({QStringLiteral("Кому:"),
                      QStringLiteral("Кому: ") + texts.party + QLatin1Char(' ') + texts.info});
        lines.append({QStringLiteral("Через кого:"), QStringLiteral("Через кого: ") + texts.party});
        // The signatures have no label in their cell, so their own first twelve characters serve
        // for the search. The real texts must therefore differ within those twelve, as
        // "Верхнеднепро" and "Старокозьмод" do.
        lines.append({texts.boss.left(12), texts.boss});
        lines.append({texts.chief.left(12), texts.chief});
    }
    // The prefix takes in both "m11" and "m11-blank".
    if (form.startsWith(QLatin1String("m11"))) {
        lines.append({QStringLiteral("Затребовал:"), QStringLiteral("Затребовал: ") + texts.party +
                                                         QLatin1Char(' ') + texts.info});
        lines.append({QStringLiteral("Разрешил:"), QStringLiteral("Разрешил: ") + texts.boss});
    }
    // On these forms the user's position and name from the inputs are expected; on m15 the boss
    // and the chief from the organisation record were added above instead.
    if (form != QLatin1String("m15")) {
        lines.append({texts.position.left(12), texts.position});
        lines.append({texts.name.left(12), texts.name});
    }
    return lines;
}

} // namespace

class TestFittedForms : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

private Q_SLOTS:
    // Qt Test runs this once before the other functions, and a failure here keeps them from
    // running.
    void initTestCase() {
        TORVEK_REQUIRE_LOCALE();
        QVERIFY(folder_.isValid());
    }

    void everyTextInsideItsCell_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("widest");
        // Five forms with two sets of texts make ten rows; the flag chooses the set in the test.
        for (const char* form : {"m15", "m4", "m11", "m11-blank", "m17"}) {
            QTest::addRow("%s, real long texts", form) << QString::fromLatin1(form) << false;
            QTest::addRow("%s, widest letters", form) << QString::fromLatin1(form) << true;
        }
    }

    void everyTextInsideItsCell() {
        QFETCH(QString, form);
        QFETCH(bool, widest);
        const Texts texts = widest ? widestTexts() : realTexts();
        // A new database for each row, so the long and the real texts never meet in one table.
        WidestDocuments documents(texts);
        std::unique_ptr<Report> report = documents.build(form);
        QVERIFY(report);
        // Form and set are both in the name, as in "m15-widest.pdf", so the ten files of the
        // shared folder do not overwrite one another.
        const QString pdf =
            folder_.filePath(form + (widest ? QStringLiteral("-widest") : QStringLiteral("-real")) +
                             QStringLiteral(".pdf"));
        const LayoutFaults faults = PrintedLayout::check(*report, pdf);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.describe()));

        // Besides the layout check, each long text has to be found, has to be complete, and must
        // not have been made to fit by a type smaller than the legible minimum.
        for (const auto& [start, text] : longLines(form, texts)) {
            const std::optional<PrintedCell> cell = PrintedLayout::find(*report, start);
            QVERIFY2(cell, qPrintable(start));
            QVERIFY2(PrintedLayout::sameLetters(PrintedLayout::textOf(*cell), text),
                     qPrintable(PrintedLayout::textOf(*cell)));
            QVERIFY(cell->pointSize >= CellStyle::legibleMinimum);
        }
        // Reached only when the row has passed, as a failed QVERIFY returns from the function.
        keepPictures(pdf);
    }

    // Ordinary figures in every numeric column: the system's separator,
    // and the rubles and kopecks of the waybill's total by position.
    void numbersCarryTheSystemSeparator_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("figures");
        // Written with a point here and turned into the system's form in the test. They follow
        // from quantity 2.5, document quantity 3 and amount 12: the price is 12 / 2.5 = 4.8, with
        // two decimals on m15 and m11 and three on m4.
        const QStringList issued{"2.500", "3.000", "4.80", "12.00"};
        QTest::newRow("m15") << "m15" << issued;
        QTest::newRow("m11") << "m11" << (issued + QStringList{"1.00"});
        QTest::newRow("m4") << "m4" << QStringList{"2.500", "3.000", "4.800", "12.00"};
        QTest::newRow("m17") << "m17" << QStringList{"2.50"};
    }

    void numbersCarryTheSystemSeparator() {
        QFETCH(QString, form);
        QFETCH(QStringList, figures);
        StockDocumentFixture fixture;
        fixture.addMaterial({QStringLiteral("10010001"), QStringLiteral("Болт М12"), {}, {}, {}});
        // The order in a Line is material, quantity, amount, document quantity. An issue and a
        // receipt share the number 7, so the same inputs serve every form of the table.
        fixture.addIssue(QStringLiteral("7"), {{QStringLiteral("10010001"), 2.5, 12, 3}});
        fixture.addReceipt(QStringLiteral("7"), {{QStringLiteral("10010001"), 2.5, 12, 3}});
        DocumentInputs inputs = StockDocumentFixture::inputs(QStringLiteral("7"));
        inputs.material = QStringLiteral("10010001");
        BuiltDocument document = DocumentForms::find(form)->build(fixture.transaction(), inputs);
        QVERIFY(document.report);
        const QString pdf = folder_.filePath(form + QStringLiteral("-figures.pdf"));
        QVERIFY(document.report->writePdf(pdf));
        // value(0) gives an empty text when the PDF has no pages, so the search below fails with a
        // message instead of reading past the list.
        const QString page = PdfReader::layoutPages(pdf).value(0);
        for (const QString& figure : figures) {
            const QString shown = LocaleRun::decimal(figure);
            // The figure must stand alone between blanks or line ends, otherwise "2.50" would be
            // found inside "2.500". It is escaped because a bare point matches any character and
            // would accept a comma as well.
            QVERIFY2(QRegularExpression(QStringLiteral("(^|\\s)") +
                                            QRegularExpression::escape(shown) +
                                            QStringLiteral("(\\s|$)"),
                                        QRegularExpression::MultilineOption)
                         .match(page)
                         .hasMatch(),
                     qPrintable(shown + QStringLiteral(" in\n") + page));
        }
        // The loop is content with one correct figure; this also rules out a second column that
        // still prints the amount with a point. Under the C locale "12.00" is the right form,
        // hence the condition.
        if (LocaleRun::isRussian())
            QVERIFY(!page.contains(QStringLiteral("12.00")));
        // Rubles and kopecks are printed apart, with no separator between them, so this pattern
        // holds under both locales.
        if (form == QLatin1String("m15"))
            QVERIFY(QRegularExpression(QStringLiteral("на сумму\\s+12\\s+руб\\.\\s+00\\s+коп\\."))
                        .match(page)
                        .hasMatch());
    }

private:
    // For a look by eye: TORVEK_FORMS_PNG_DIR gets each PDF and its page 1 as PNG.
    static void keepPictures(const QString& pdf) {
        // Unset or empty means that no pictures are wanted, the usual run.
        const QString folder = qEnvironmentVariable("TORVEK_FORMS_PNG_DIR");
        if (folder.isEmpty())
            return;
        // Without an extension, because pdftoppm adds ".png" itself and -singlefile keeps it from
        // adding a page number.
        const QString base = QDir(folder).filePath(QFileInfo(pdf).completeBaseName());
        // QFile::copy does not overwrite, so a copy from an earlier run has to go first.
        QFile::remove(base + QStringLiteral(".pdf"));
        QFile::copy(pdf, base + QStringLiteral(".pdf"));
        // Waits for the tool to end but ignores its result: a machine without pdftoppm still
        // passes the test.
        QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                           QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base});
    }
};

// The test class is declared in a .cpp file, so its moc code has to be included after it.
QTEST_MAIN(TestFittedForms)
#include "test_fitted_forms.moc"
