// The waybill М-15 and the receipt order М-4 prepared from a real database
// and read back from their PDFs by poppler: titles, form stamps and codes,
// header tables, numbered columns on every page, the four-line material
// cell, number formats, the rubles and kopecks of the total, page numbers,
// signatures, and the refusals for documents that have no lines.
#include "StockDocumentFixture.h"

#include "../engine/PdfReader.h"

#include "reports/documents/DocumentForms.h"
#include "reports/documents/TrbNakladn.h"
#include "reports/documents/TrbPrihOrder.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using namespace torvek::reports;

namespace {

// A PDF point is 1/72 inch and an inch is 25.4 mm, which makes about 2.835 points to a millimetre.
constexpr qreal pointsPerMillimetre = 72 / 25.4;
// Millimetres from the edge of the page to the grid, needed because poppler counts from the page
// while the columns are given from the grid. It has to follow the margin of the forms.
constexpr qreal leftMargin = 10;

// The multiline option lets ^ and $ match at each line of the page, so a pattern can claim a whole
// line.
bool hasLine(const QString& page, const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(page).hasMatch();
}

// A pattern for the row of column numbers: for three columns, a line with 1, 2 and 3 and nothing
// else but blanks. A data row that happens to hold these figures does not match.
QString numberRow(int columns) {
    QStringList numbers;
    for (int column = 1; column <= columns; ++column)
        numbers << QString::number(column);
    return QStringLiteral("^\\s*") + numbers.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$");
}

// The unit is left at its default in Material, code 001, printed as "ШТ".
StockDocumentFixture::Material fullMaterial(const QString& code) {
    return {code, QStringLiteral("Болт М12 оцинкованный"), QStringLiteral("сорт первый"),
            QStringLiteral("12х40"), QStringLiteral("Ст3")};
}

// Long enough to wrap in the material column; the number at the end tells one such name from
// another.
QString longName(int line) {
    return QStringLiteral("Кабель силовой медный бронированный с изоляцией из сшитого полиэтилена "
                          "для прокладки в земле и на открытом воздухе, партия %1")
        .arg(line);
}

// Lines 1, 6, 11, … have long names and no grade, size or brand.
QList<StockDocumentFixture::Line> manyLines(StockDocumentFixture& fixture, int count) {
    // Also adds the materials to the fixture, so the returned lines are fit only for a document of
    // that same fixture.
    QList<StockDocumentFixture::Line> lines;
    for (int line = 1; line <= count; ++line) {
        const QString code = QStringLiteral("1001%1").arg(line, 4, 10, QLatin1Char('0'));
        if (line % 5 == 1)
            fixture.addMaterial({code, longName(line), {}, {}, {}});
        else
            fixture.addMaterial(fullMaterial(code));
        lines.append({code, 2.5, 10.0 + line, 3});
    }
    return lines;
}

// Either a refusal and nothing more, or the same PDF seen three ways: text laid out by lines,
// words with their boxes, and the page count.
struct Printed {
    QString refusal;
    QStringList pages;
    QList<PdfPageWords> words;
    int pageCount = 0;
};

// Builds the form, writes the PDF and reads everything back before returning, so a result does not
// depend on the file any longer.
Printed print(const DocumentForm& form, StockDocumentFixture& fixture,
              const DocumentInputs& inputs) {
    // One folder for the whole run. The file is named after the form alone and is overwritten by
    // the next print of that form, which does no harm since the pages have been read by then.
    static QTemporaryDir folder;
    Printed printed;
    BuiltDocument document = form.build(fixture.transaction(), inputs);
    printed.refusal = document.refusal;
    // No report means that the form refused; the reason is already in `refusal`.
    if (!document.report)
        return printed;
    const QString path = folder.filePath(form.name + QStringLiteral(".pdf"));
    // After a failed write the refusal stays empty and so do the pages, and the caller notices it
    // by its checks of the count or the text.
    if (!document.report->writePdf(path))
        return printed;
    printed.pages = PdfReader::layoutPages(path);
    printed.words = PdfReader::words(path);
    printed.pageCount = PdfReader::info(path).pages;
    return printed;
}

// The words of a page inside a column of the table (millimetres from the
// grid's left edge) between two heights (points).
QStringList wordsInColumn(const PdfPageWords& page, qreal left, qreal width, qreal top,
                          qreal bottom) {
    QStringList found;
    // For the column at 194 mm, 16 mm wide, the bounds are (10 + 194) and (10 + 210) mm, about 578
    // and 624 points.
    const qreal from = (leftMargin + left) * pointsPerMillimetre;
    const qreal to = (leftMargin + left + width) * pointsPerMillimetre;
    for (const PdfWord& word : page.words) {
        // A word belongs to the column in which its centre lies, so one that touches a border is
        // not counted in two. Heights grow down the page, hence top is the smaller value.
        const QPointF centre = word.box.center();
        if (centre.x() > from && centre.x() < to && centre.y() > top && centre.y() < bottom)
            found << word.text;
    }
    return found;
}

} // namespace

// Each test that prints makes a fixture of its own, so documents and numbers of one test are
// unknown to the others.
class TestPrintedDocuments : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formsAreListed();
    void waybillOverThreePages();
    void waybillMaterialCellHasFourLines();
    void waybillEmptyColumns();
    void waybillWithoutSupplementaryInformation();
    void waybillTotal_data();
    void waybillTotal();
    void receiptOrderOverTwoPages();
    void refusals_data();
    void refusals();
};

void TestPrintedDocuments::formsAreListed() {
    // Checked for null before the caption is read through the same pointer.
    QVERIFY(DocumentForms::find(QStringLiteral("m15")));
    QCOMPARE(DocumentForms::find(QStringLiteral("m15"))->caption,
             QStringLiteral("Накладная на отпуск материалов на сторону"));
    QCOMPARE(DocumentForms::find(QStringLiteral("m4"))->caption, QStringLiteral("Приходный ордер"));
    // An unknown name gives null, not some default form.
    QVERIFY(!DocumentForms::find(QStringLiteral("m99")));
}

void TestPrintedDocuments::waybillOverThreePages() {
    StockDocumentFixture fixture;
    // Enough for three pages, given that every fifth line has a long name and takes more room.
    const int lineCount = 26;
    // The arguments are evaluated before the call, so the materials exist by the time the lines
    // that refer to them are written.
    fixture.addIssue(QStringLiteral("17"), manyLines(fixture, lineCount));
    // The blank after the number is intended: the document stored as "17" must still be found.
    DocumentInputs inputs = StockDocumentFixture::inputs(QStringLiteral("17 "));
    inputs.supplementaryInfo = QStringLiteral("Петров П. П., доверенность № 5");
    const Printed printed = print(TrbNakladn::form(), fixture, inputs);
    QVERIFY(printed.refusal.isEmpty());
    QCOMPARE(printed.pageCount, 3);
    QCOMPARE(printed.pages.size(), 3);

    // Title, stamp, codes and header table are looked for on the first page only; the loop further
    // down covers what every page repeats.
    const QString& first = printed.pages.first();
    for (const QString& text :
         {QStringLiteral("Накладная № 17"), QStringLiteral("на отпуск материалов на сторону"),
          QStringLiteral("Типовая межотраслевая форма № М-15"),
          QStringLiteral("Утверждена постановлением Госкомстата России"),
          QStringLiteral("от 30.10.97 № 71а"), QStringLiteral("Коды"),
          QStringLiteral("Форма по ОКУД"), QStringLiteral("0315007"), QStringLiteral("по ОКПО"),
          QStringLiteral("Организация: Цех сборки № 4"), QStringLiteral("Основание:"),
          QStringLiteral("Кому: ООО «Приемник» Петров П. П., доверенность № 5"),
          QStringLiteral("Через кого: Центральный склад"), QStringLiteral("Отправитель"),
          QStringLiteral("Ответственный за поставку"), QStringLiteral("Иванов Иван Иванович"),
          QStringLiteral("05.03.2001"), QStringLiteral("Материальные ценности"),
          QStringLiteral("Корреспондирующий счет")})
        QVERIFY2(first.contains(text), qPrintable(text));
    // Date, operation, sender and its activity, recipient and its, responsible and its.
    QVERIFY(hasLine(first, QStringLiteral("05\\.03\\.2001\\s+2\\s+Центральный склад\\s+11\\s+"
                                          "ООО «Приемник»\\s+22\\s+Иванов Иван Иванович\\s+33")));
    // Account, analytics, …, quantity to issue and issued, price, amounts, code, passport.
    QVERIFY(hasLine(first, QStringLiteral("^\\s*1001\\s+15\\s+Болт М12 оцинкованный\\s+10010002\\s+"
                                          "001\\s+ШТ\\s+3\\.000\\s+2\\.500\\s+4\\.80\\s+12\\.00\\s+"
                                          "12\\.00\\s+10010002\\s+П-002")));

    // The numbered row has to head the table again on every page, and each page knows the total
    // number of pages.
    for (int page = 0; page < printed.pages.size(); ++page) {
        QVERIFY2(hasLine(printed.pages[page], numberRow(15)), qPrintable(QString::number(page)));
        QVERIFY(printed.pages[page].contains(QStringLiteral("Страница %1 из 3").arg(page + 1)));
    }
    // The title is not repeated on the following pages.
    QVERIFY(!printed.pages[1].contains(QStringLiteral("Накладная № 17")));

    const QString& last = printed.pages.last();
    // The amounts are 11 to 36, together 260 + 351 = 611. The sum is whole, so it goes into the
    // pattern below without decimals, and the kopecks are expected as 00.
    double total = 0;
    for (int line = 1; line <= lineCount; ++line)
        total += 10.0 + line;
    // The count is that of the lines of all three pages, not of the last one.
    QVERIFY(hasLine(last, QStringLiteral("Всего отпущено\\s+%1\\s+наименований").arg(lineCount)));
    QVERIFY(hasLine(last, QStringLiteral("на сумму\\s+%1\\s+руб\\.\\s+00\\s+коп\\.").arg(total)));
    // Only blanks are allowed between the words: the form leaves the sum of the tax to be filled
    // in by hand.
    QVERIFY(hasLine(last, QStringLiteral("в том числе сумма НДС\\s+руб\\.\\s+коп\\.")));
    QVERIFY(hasLine(
        last, QStringLiteral("Отпуск разрешил\\s+начальник управления\\s+Ковалев А\\. М\\.")));
    QVERIFY(hasLine(last, QStringLiteral("Главный бухгалтер\\s+Смирнова О\\. Н\\.")));
    QVERIFY(hasLine(last, QStringLiteral("должность\\s+подпись\\s+расшифровка подписи")));
    // These two signatures must not appear. The comparison minds case and ending, so "Отпуск
    // разрешил" and "Всего отпущено" on the same page do not disturb it.
    QVERIFY(!last.contains(QStringLiteral("Отпустил")));
    QVERIFY(!last.contains(QStringLiteral("Получил")));
}

void TestPrintedDocuments::waybillMaterialCellHasFourLines() {
    // Full and bare materials alternate, and a long name comes last, so that the heights of
    // neighbouring rows can be compared.
    StockDocumentFixture fixture;
    fixture.addMaterial(fullMaterial(QStringLiteral("10010001")));
    fixture.addMaterial({QStringLiteral("10010002"), QStringLiteral("Гайка М12"), {}, {}, {}});
    fixture.addMaterial(fullMaterial(QStringLiteral("10010003")));
    fixture.addMaterial({QStringLiteral("10010004"), longName(4), {}, {}, {}});
    // Only the material is given; quantity, amount and document quantity are 1 by default.
    fixture.addIssue(QStringLiteral("18"), {{QStringLiteral("10010001")},
                                            {QStringLiteral("10010002")},
                                            {QStringLiteral("10010003")},
                                            {QStringLiteral("10010004")}});
    const Printed printed =
        print(TrbNakladn::form(), fixture, StockDocumentFixture::inputs(QStringLiteral("18")));
    // Everything must be on one page, as the positions below are compared with one another.
    QCOMPARE(printed.words.size(), 1);
    const PdfPageWords& page = printed.words.first();

    // Name, grade, size and brand one under the other in the line's cell.
    const PdfWord name = page.matching(QStringLiteral("Болт")).first();
    const PdfWord grade = page.matching(QStringLiteral("первый")).first();
    const PdfWord size = page.matching(QStringLiteral("12х40")).first();
    const PdfWord brand = page.matching(QStringLiteral("Ст3")).first();
    // Each word has to begin where the one above it ends or lower; half a point is allowed for
    // boxes that just touch.
    QVERIFY(name.box.bottom() <= grade.box.top() + 0.5);
    QVERIFY(grade.box.bottom() <= size.box.top() + 0.5);
    QVERIFY(size.box.bottom() <= brand.box.top() + 0.5);
    // The same left edge, within a point, shows that the four are lines of one cell and not
    // neighbours in different columns.
    QVERIFY(qAbs(name.box.left() - brand.box.left()) < 1);

    // A line without grade, size and brand is as tall as one with them.
    const QList<PdfWord> bolts = page.matching(QStringLiteral("Болт"));
    // Materials 1 and 3, the rows above and below the nut.
    QCOMPARE(bolts.size(), 2);
    const qreal nut = page.matching(QStringLiteral("Гайка")).first().box.top();
    // From the first bolt to the nut is the height of a full row, from the nut to the second bolt
    // that of the bare one. Equal steps mean that the missing texts still keep their place.
    QVERIFY(qAbs((nut - bolts[0].box.top()) - (bolts[1].box.top() - nut)) < 0.5);

    // A long name wraps and its line grows: the name's last word lies lower
    // than a four-line cell reaches.
    const qreal lineStep = nut - bolts[0].box.top();
    const PdfWord lastWord = page.matching(QStringLiteral("4")).last();
    const PdfWord cable = page.matching(QStringLiteral("Кабель")).first();
    QVERIFY(lastWord.box.top() - cable.box.top() >= lineStep * 0.75);
}

void TestPrintedDocuments::waybillEmptyColumns() {
    StockDocumentFixture fixture;
    // Five lines fit on one page and have amounts from 11 to 15, one for each row in column 12.
    const QList<StockDocumentFixture::Line> lines = manyLines(fixture, 5);
    fixture.addIssue(QStringLiteral("19"), lines);
    const Printed printed =
        print(TrbNakladn::form(), fixture, StockDocumentFixture::inputs(QStringLiteral("19")));
    QCOMPARE(printed.words.size(), 1);
    const PdfPageWords& page = printed.words.first();
    // From the numbered row down to the summary.
    const QList<PdfWord> fifteen = page.matching(QStringLiteral("15"));
    // last() may not be called on an empty list, so this has to come first.
    QVERIFY(!fifteen.isEmpty());
    const qreal top = fifteen.last().box.bottom();
    const qreal bottom = page.matching(QStringLiteral("отпущено")).last().box.top();
    // Column 11 (НДС) begins 194 mm from the grid's left edge, 16 mm wide;
    // column 15 begins at 264 mm, 13 mm wide.
    QCOMPARE(wordsInColumn(page, 194, 16, top, bottom), QStringList());
    // An empty result would also come from wrong bounds. The count in column 12, taken between the
    // same heights and with the same margin, shows that the region does cover the rows.
    QCOMPARE(wordsInColumn(page, 264, 13, top, bottom), QStringList());
    // Column 12 beside it does carry the amounts.
    QCOMPARE(wordsInColumn(page, 210, 20, top, bottom).size(), lines.size());
}

void TestPrintedDocuments::waybillWithoutSupplementaryInformation() {
    StockDocumentFixture fixture;
    fixture.addMaterial(fullMaterial(QStringLiteral("10010001")));
    fixture.addIssue(QStringLiteral("20"), {{QStringLiteral("10010001")}});
    const Printed printed =
        print(TrbNakladn::form(), fixture, StockDocumentFixture::inputs(QStringLiteral("20")));
    // The pattern takes in the whole line, so nothing may follow the recipient's name when no
    // information was given.
    QVERIFY(hasLine(printed.pages.value(0), QStringLiteral("^\\s*Кому: ООО «Приемник»\\s*$")));
}

void TestPrintedDocuments::waybillTotal_data() {
    QTest::addColumn<QList<double>>("amounts");
    QTest::addColumn<QString>("rubles");
    QTest::addColumn<QString>("kopecks");
    // The total is made of two lines, and a single digit of kopecks gets its zero: .5 is printed
    // as 50.
    QTest::newRow("1234.5") << QList<double>{1000, 234.5} << QStringLiteral("1234")
                            << QStringLiteral("50");
    // Under one ruble the rubles are still printed, as 0, and the kopecks keep their leading zero.
    QTest::newRow("0.07") << QList<double>{0.07} << QStringLiteral("0") << QStringLiteral("07");
    // Together 0.995 and 0.005 make one ruble, so the kopecks have to carry over: 1 and 00, not 0
    // and 100. Rounding each line before adding could give 1.01.
    QTest::newRow("kopecks carried")
        << QList<double>{0.995, 0.005} << QStringLiteral("1") << QStringLiteral("00");
    // Seven digits of rubles in one run, with no blank or other mark between the groups.
    QTest::newRow("no thousands separator")
        << QList<double>{1500000.25} << QStringLiteral("1500000") << QStringLiteral("25");
}

void TestPrintedDocuments::waybillTotal() {
    QFETCH(QList<double>, amounts);
    QFETCH(QString, rubles);
    QFETCH(QString, kopecks);
    StockDocumentFixture fixture;
    QList<StockDocumentFixture::Line> lines;
    for (int line = 0; line < amounts.size(); ++line) {
        // The number takes the last place of an eight-character code, so a row may have up to nine
        // amounts.
        const QString code = QStringLiteral("1001000%1").arg(line + 1);
        fixture.addMaterial(fullMaterial(code));
        // Quantity 1 makes the price equal to the amount.
        lines.append({code, 1, amounts[line], 1});
    }
    fixture.addIssue(QStringLiteral("21"), lines);
    const Printed printed =
        print(TrbNakladn::form(), fixture, StockDocumentFixture::inputs(QStringLiteral("21")));
    // If the print was refused or failed, value(0) is an empty text and the match fails without
    // reading past the list.
    QVERIFY(
        hasLine(printed.pages.value(0),
                QStringLiteral("на сумму\\s+%1\\s+руб\\.\\s+%2\\s+коп\\.").arg(rubles, kopecks)));
    // Counts the lines of the document, not the units: every line here has quantity 1, but so does
    // the count have one for each.
    QVERIFY(hasLine(printed.pages.value(0),
                    QStringLiteral("Всего отпущено\\s+%1\\s+наименований").arg(amounts.size())));
}

void TestPrintedDocuments::receiptOrderOverTwoPages() {
    StockDocumentFixture fixture;
    // Sixteen lines are enough to carry the receipt order to a second page.
    QList<StockDocumentFixture::Line> lines = manyLines(fixture, 16);
    // Changed before the receipt is written: 12.5 for 3 units gives 4.1667, which shows the third
    // decimal of the price as 4.167. The document quantity stays at the 3 that manyLines() sets.
    lines.first().amount = 12.5;
    lines.first().quantity = 3;
    fixture.addReceipt(QStringLiteral("5"), lines);
    const Printed printed =
        print(TrbPrihOrder::form(), fixture, StockDocumentFixture::inputs(QStringLiteral("5 ")));
    // The number was passed with a blank after it, "5 ", and must find the document all the same.
    QVERIFY(printed.refusal.isEmpty());
    QCOMPARE(printed.pageCount, 2);

    // As with the waybill, the stamp and the header belong to the first page.
    const QString& first = printed.pages.first();
    for (const QString& text :
         {QStringLiteral("Приходный ордер № 5"),
          QStringLiteral("Типовая межотраслевая форма № М-4"),
          QStringLiteral("Утверждена постановлением Госкомстата России"),
          QStringLiteral("от 30.10.97 № 71а"), QStringLiteral("0315003"),
          QStringLiteral("Организация: Цех сборки № 4"), QStringLiteral("Поставщик"),
          QStringLiteral("Страховая"), QStringLiteral("№ документа"),
          QStringLiteral("сопроводительного"), QStringLiteral("платежного")})
        QVERIFY2(first.contains(text), qPrintable(text));
    // The header row is matched as one line and in order, so a value that moves to another column
    // fails the test.
    QVERIFY(
        hasLine(first, QStringLiteral("05\\.03\\.2001\\s+3\\s+АО «Поставщик металла»\\s+000004\\s+"
                                      "СК «Надежная»\\s+6001\\s+16\\s+ТН-77\\s+п/п 88")));
    // Prices with three decimals, amounts with two.
    QVERIFY(hasLine(first, QStringLiteral("Кабель .*10010001\\s+001\\s+ШТ\\s+3\\.000\\s+3\\.000\\s+"
                                          "4\\.167\\s+12\\.50\\s+12\\.50\\s+П-001")));
    // Twelve columns here against the fifteen of the waybill, again numbered on every page.
    for (int page = 0; page < printed.pages.size(); ++page) {
        QVERIFY(hasLine(printed.pages[page], numberRow(12)));
        QVERIFY(printed.pages[page].contains(QStringLiteral("Страница %1 из 2").arg(page + 1)));
    }
    const QString& last = printed.pages.last();
    QVERIFY(hasLine(last, QStringLiteral("Принял\\s+кладовщик\\s+Сидорова В\\. В\\.")));
    // The line holds the label alone: the side that hands over signs by hand, while the receiver
    // above is printed with position and name.
    QVERIFY(hasLine(last, QStringLiteral("^\\s*Сдал\\s*$")));
    QVERIFY(hasLine(last, QStringLiteral("должность\\s+подпись\\s+расшифровка подписи")));
    // The count and the total in words belong to the waybill only.
    QVERIFY(!last.contains(QStringLiteral("Всего отпущено")));
}

// For each form four rows change one key of the document, namely part, period, warehouse or
// number, and a fifth changes none. Together they show that every key takes part in the search.
void TestPrintedDocuments::refusals_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("part");
    QTest::addColumn<QDate>("period");
    QTest::addColumn<QString>("warehouse");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("refusal");
    // The blank at the end is part of the message and is compared too.
    const QString issue = QStringLiteral("Нет объектов расхода ");
    const QString receipt = QStringLiteral("Нет объектов прихода ");
    const QDate april(2001, 4, 1);
    // Both forms go through the same five rows, ten in all, and differ only in the wording of the
    // refusal.
    for (const auto& [form, refusal] :
         {std::pair{QStringLiteral("m15"), issue}, std::pair{QStringLiteral("m4"), receipt}}) {
        const QByteArray name = form.toLatin1();
        QTest::newRow((name + " other part").constData())
            << form << 1 << StockDocumentFixture::period << QStringLiteral("000001")
            << QStringLiteral("30") << refusal;
        QTest::newRow((name + " other period").constData())
            << form << 0 << april << QStringLiteral("000001") << QStringLiteral("30") << refusal;
        // 000002 is the recipient of the issue, so this row also shows that a waybill is looked up
        // by its sender.
        QTest::newRow((name + " other warehouse").constData())
            << form << 0 << StockDocumentFixture::period << QStringLiteral("000002")
            << QStringLiteral("30") << refusal;
        // Neither an issue nor a receipt 31 is ever written.
        QTest::newRow((name + " other number").constData())
            << form << 0 << StockDocumentFixture::period << QStringLiteral("000001")
            << QStringLiteral("31") << refusal;
        // The control row: with all keys right the refusal must be empty, so the others are not
        // refused for some different reason.
        QTest::newRow((name + " found").constData())
            << form << 0 << StockDocumentFixture::period << QStringLiteral("000001")
            << QStringLiteral("30") << QString();
    }
}

void TestPrintedDocuments::refusals() {
    QFETCH(QString, form);
    QFETCH(int, part);
    QFETCH(QDate, period);
    QFETCH(QString, warehouse);
    QFETCH(QString, number);
    QFETCH(QString, refusal);
    StockDocumentFixture fixture;
    fixture.addMaterial(fullMaterial(QStringLiteral("10010001")));
    // Issue and receipt carry the same number, so the test need not know which form it is given.
    fixture.addIssue(QStringLiteral("30"), {{QStringLiteral("10010001")}});
    fixture.addReceipt(QStringLiteral("30"), {{QStringLiteral("10010001")}});
    DocumentInputs inputs = StockDocumentFixture::inputs(number);
    // The row's keys replace those that the fixture's inputs bring along.
    inputs.partCode = part;
    inputs.periodStart = period;
    inputs.warehouse = warehouse;
    // Building is enough here; no PDF is written.
    const BuiltDocument document = DocumentForms::find(form)->build(fixture.transaction(), inputs);
    QCOMPARE(document.refusal, refusal);
    // A report and a refusal exclude each other, and one of them is always there.
    QCOMPARE(document.report == nullptr, !refusal.isEmpty());
}

QTEST_MAIN(TestPrintedDocuments)
#include "test_printed_documents.moc"
