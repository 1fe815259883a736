// The requisition-waybill М-11 and its variant without quantities, from a
// real database to PDF, read back by poppler: title, form stamp, header
// table, the lines in the document's order, the total, the signatures, the
// pages of a long document, and the refusal of a document that is not there.
#include "DataModuleFixture.h"
#include "DocumentPdf.h"

#include "reports/documents/DocumentForms.h"
#include "reports/documents/RequisitionWaybill.h"
#include "reports/documents/TrbTrebNakladn.h"
#include "reports/documents/TrbTrebNakladnNoKol.h"

#include <QtTest>

using namespace torvek;
using namespace torvek::reports;
using Figures = RequisitionWaybill::Figures;

namespace {

// Serves both as the period the tests ask for and as the period stored with most rows. The
// February date below goes only to the row that has to be missed.
const QDate march(2001, 3, 1);
const QDate february(2001, 2, 1);
const QString store = QStringLiteral("000001");
const QString otherStore = QStringLiteral("000002");
// The recipient of each inserted line. The sender varies between store and otherStore, because the
// sender is part of what picks a document.
const QString shop = QStringLiteral("000300");
// Long enough to wrap inside its table cell. Its second word and its last word are the marks by
// which longNameGrowsItsLine measures the height.
const QString longName = QStringLiteral(
    "Кабель силовой медный бронированный с изоляцией из сшитого полиэтилена для прокладки в "
    "земле и на открытом воздухе, не распространяющий горение");

// One row of RASHOD. The rows are written as positional braces, so the order of the fields
// matters: requested comes before issued, and swapping the two doubles would still compile.
struct Line {
    QString document;
    QDate date;
    QString sender;
    int part;
    QDate period;
    int order;
    QString material;
    double requested;
    double issued;
    double price;
    double amount;
};

// The period start is March whatever the date, so a document stored under February is not found
// even when its number, date and sender all match. By default the part is 0 and the sender is
// store.
DocumentInputs inputsFor(const QString& document, const QDate& date, const QString& sender = store,
                         int part = 0) {
    DocumentInputs inputs;
    inputs.periodStart = march;
    inputs.partCode = part;
    inputs.warehouse = sender;
    inputs.documentNumber = document;
    inputs.documentDate = date;
    inputs.supplementaryInfo = QStringLiteral("доверенность № 45 от 14.03.2001");
    inputs.userName = QStringLiteral(" Сидорова В. В. ");
    inputs.userPosition = QStringLiteral(" кладовщик ");
    return inputs;
}

// The cast gives an int, because QCOMPARE wants both sides of the same type and the expected
// counts are int literals.
int countOf(const QString& text, const QString& what) {
    return int(text.count(what));
}

} // namespace

// initTestCase fills the database once, before the first test, and the tests afterwards only read
// it, so they share the rows and don't depend on one another's order. A new row under an existing
// number, date, sender, period and part would change the totals and page counts expected below.
class TestRequisitionWaybill : public QObject {
    Q_OBJECT

    test::DataModuleFixture fixture_;

    void insert(const Line& line) {
        // The values are bound by position in the order of the columns, not of the struct: issued
        // goes to KOL_VO, while requested comes later, into KOL_VO_FIKTIV. The sender is bound
        // twice, as OTPR and as OTVET, which is why the page names the store after "Через кого".
        // The fixed 7 is the operation that the header row is expected to show.
        fixture_.exec(
            QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, "
                           "KOD_MAT, KOL_VO, OPER, KOD_A_UCHET, OT_PERIOD, COR_CH, KOL_VO_FIKTIV, "
                           "STAV_NDS, OTVET, CENA, SUMMA, KOD_PART) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 7, 0, ?, 10, ?, 20, ?, ?, ?, ?)"),
            {line.document, line.date, line.order, line.sender, shop, line.material, line.issued,
             line.period, line.requested, line.sender, line.price, line.amount, line.part});
    }

    BuiltDocument build(const DocumentInputs& inputs, Figures figures) {
        return RequisitionWaybill::build(fixture_.dm().Trans, inputs, figures);
    }

    // Builds the document and turns it into a PDF. A refusal and an invalid PDF both come back as
    // null, so each test checks the pointer before it reads a page.
    std::unique_ptr<DocumentPdf> pdf(const DocumentInputs& inputs, Figures figures,
                                     const QString& name) {
        BuiltDocument built = build(inputs, figures);
        if (!built.report)
            return nullptr;
        auto document = std::make_unique<DocumentPdf>(*built.report, name);
        return document->isValid() ? std::move(document) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_.reset();
        // The organisation and the chief are stored with stray spaces, while the page is searched
        // for the plain names. The activity 12 differs from the 5 and 7 given to the parties
        // below, so a header that took the wrong one would not match.
        fixture_.exec(QStringLiteral("INSERT INTO SERV_INFO (STR_PODR_NAIM_ORG, BOSS, "
                                     "STR_PODR_VID_D) VALUES (?, ?, ?)"),
                      {QStringLiteral("  АО «Заречный механический завод» "),
                       QStringLiteral(" Громов П. А. "), 12});
        // These are updates, so the cards of the store and the shop have to be there after
        // reset(). The description set here is what the header prints for the sender.
        fixture_.exec(
            QStringLiteral("UPDATE KART_POST SET DESCRIPTION = ?, VID_D = ? WHERE SKLAD = ?"),
            {QStringLiteral("Отдел снабжения, кладовая 1"), 5, store});
        fixture_.exec(QStringLiteral("UPDATE KART_POST SET VID_D = ? WHERE SKLAD = ?"), {7, shop});
        fixture_.exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {QStringLiteral("20020003"), longName, QStringLiteral("002"),
                       QStringLiteral("2002"), QStringLiteral("999")});
        const QDate day(2001, 3, 15);
        // Stored out of order: the document prints by its line numbers.
        insert({"Т-17", day, store, 0, march, 3, "20020003", 1, 1, 1000, 1000});
        // Requested 2.5 and issued 2 differ on purpose, so that swapped columns show. The amount
        // follows the issued quantity: 2 × 100.25 = 200.5.
        insert({"Т-17", day, store, 0, march, 1, "10010001", 2.5, 2, 100.25, 200.5});
        insert({"Т-17", day, store, 0, march, 2, "10010002", 10, 10, 3.4, 34});
        // The same number elsewhere: another part, period or sender.
        insert({"Т-17", day, store, 1, march, 1, "10010001", 5, 5, 1, 5});
        insert({"Т-17", day, otherStore, 0, march, 1, "10010001", 6, 6, 1, 6});
        // Each of the next three documents exists only outside the default key: Т-18 in part 1,
        // Т-19 in the February period, Т-20 with the other sender. The refusal test asks for them
        // with part 0, March and store.
        insert({"Т-18", day, store, 1, march, 1, "10010001", 1, 1, 1, 1});
        insert({"Т-19", QDate(2001, 2, 20), store, 0, february, 1, "10010001", 1, 1, 1, 1});
        insert({"Т-20", day, otherStore, 0, march, 1, "10010001", 1, 1, 1, 1});
        insert({"Т-21", day, store, 0, march, 1, "12", 1, 1, 1, 1});
        // Every ninth line, nine in all, carries the long name, so that tall rows also fall among
        // the page breaks. The quantity equals the line number, which makes the total easy to work
        // out.
        for (int order = 1; order <= 85; ++order) {
            insert({"Т-50", day, store, 0, march, order, order % 9 == 0 ? "20020003" : "10010002",
                    double(order), double(order), 0.5, order * 0.5});
        }
    }

    void formsAreRegistered() {
        const DocumentForm* full = DocumentForms::find(QStringLiteral("m11"));
        const DocumentForm* blank = DocumentForms::find(QStringLiteral("m11-blank"));
        QVERIFY(full && blank);
        QCOMPARE(full->caption, QStringLiteral("Требование-накладная"));
        QCOMPARE(blank->caption, QStringLiteral("Требование-накладная без кол-ва"));
    }

    void titleHeaderAndLines() {
        // The local variable hides the method of the same name, even inside its own initialiser,
        // so the call needs this->.
        const auto pdf = this->pdf(inputsFor(QStringLiteral("Т-17"), QDate(2001, 3, 15)),
                                   Figures::Printed, QStringLiteral("m11"));
        QVERIFY(pdf);
        QCOMPARE(pdf->pages().size(), 1);
        const QString page = pdf->pages().first();
        QVERIFY2(page.contains(QStringLiteral("Требование-накладная № Т-17")), qPrintable(page));
        // An empty result means that the form name, the form code and the organisation were all
        // found.
        QCOMPARE(DocumentPdf::missingHeading(page, QStringLiteral("М-11"),
                                             QStringLiteral("0315006"),
                                             QStringLiteral("АО «Заречный механический завод»")),
                 QString());
        // The header row: date, operation, the sender's unit from its
        // description, kinds of activity, the analytical code of line 1.
        QVERIFY2(
            DocumentPdf::hasLine(page, QStringLiteral("15\\.03\\.2001\\s+7\\s+Отдел снабжения, "
                                                      "кладовая 1\\s+5\\s+Цех №3\\s+7\\s+1001")),
            qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Через кого: Склад №1")));
        // The recipient's name and the supplementary text from the inputs are expected on one
        // line, joined by a single space.
        QVERIFY(
            page.contains(QStringLiteral("Затребовал: Цех №3 доверенность № 45 от 14.03.2001")));
        QVERIFY(page.contains(QStringLiteral("Разрешил: Громов П. А.")));
        QVERIFY(DocumentPdf::hasLine(
            page,
            QStringLiteral("^\\s*1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\s+11\\s*$")));
        // Lines in their order within the document, each with its figures.
        const qsizetype first = page.indexOf(QStringLiteral("Кабель медный"));
        const qsizetype second = page.indexOf(QStringLiteral("Болт М8"));
        const qsizetype third = page.indexOf(QStringLiteral("Кабель силовой"));
        // indexOf gives -1 for a missing text. The first comparison catches that for the first
        // name, and the chain catches it for the other two.
        QVERIFY(first > 0 && first < second && second < third);
        // The full form prints the line number and the money with two decimals and the quantities
        // with three. The leading 1001 is the start of the code 10010001, which stands whole in
        // the last column.
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("^\\s*1001\\s+Кабель медный\\s+1\\.00\\s+001\\s+ШТ\\s+2\\.500\\s+"
                                 "2\\.000\\s+100\\.25\\s+200\\.50\\s+10010001\\s*$")));
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("^\\s*1001\\s+Болт М8\\s+2\\.00\\s+004\\s+КГ\\s+10\\.000\\s+"
                                 "10\\.000\\s+3\\.40\\s+34\\.00\\s+10010002\\s*$")));
        // The gaps are left loose because the long name wraps, and the rest of it falls on other
        // text lines.
        QVERIFY(
            DocumentPdf::hasLine(page, QStringLiteral("^\\s*2002\\s+Кабель силовой.*3\\.00.*"
                                                      "1000\\.00\\s+1000\\.00\\s+20020003\\s*$")));
        // Lines of the same number in another part or of another sender stay out.
        QVERIFY(!page.contains(QStringLiteral("5.000")));
        // Quantities 5 and 6 occur only in the excluded rows, so either figure on the page would
        // mean that a foreign line got in.
        QVERIFY(!page.contains(QStringLiteral("6.000")));
        // 200.50 + 34.00 + 1000.00 = 1234.50. The foreign rows would have added 5 and 6.
        QVERIFY(DocumentPdf::hasLine(page, QStringLiteral("Итого\\s+1234\\.50\\s*$")));
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("Отпустил\\s+кладовщик\\s+Сидорова В\\. В\\.")));
        QVERIFY(DocumentPdf::hasLine(page, QStringLiteral("^\\s*Получил\\s*$")));
        // One caption for each of the two signature lines, issuer and receiver.
        QCOMPARE(countOf(page, QStringLiteral("расшифровка подписи")), 2);
        QCOMPARE(countOf(page, QStringLiteral("должность")), 2);
        QVERIFY(page.contains(QStringLiteral("Страница 1 из 1")));
    }

    void longNameGrowsItsLine() {
        const auto pdf = this->pdf(inputsFor(QStringLiteral("Т-17"), QDate(2001, 3, 15)),
                                   Figures::Printed, QStringLiteral("m11-long"));
        QVERIFY(pdf);
        const PdfPageWords& words = pdf->words().first();
        const qreal top = words.matching(QStringLiteral("силовой")).first().box.top();
        const qreal bottom = words.matching(QStringLiteral("горение")).first().box.top();
        // Tops grow downwards, so a gap above 10 shows that the last word sits on a lower text
        // line than the second word.
        QVERIFY2(bottom - top > 10, qPrintable(QString::number(bottom - top)));
        // The signatures come below the whole name.
        QVERIFY(words.matching(QStringLiteral("Итого")).first().box.top() > bottom);
    }

    void variantLeavesTheFiguresBlank() {
        const auto pdf = this->pdf(inputsFor(QStringLiteral("Т-17"), QDate(2001, 3, 15)),
                                   Figures::Blank, QStringLiteral("m11-blank"));
        QVERIFY(pdf);
        const QString page = pdf->pages().first();
        QVERIFY(page.contains(QStringLiteral("Требование-накладная № Т-17")));
        QVERIFY(page.contains(QStringLiteral("Типовая межотраслевая форма № М-11")));
        // The requested quantity stays, here as 2.5 rather than 2.500, and the line number loses
        // its decimals. The full code follows directly, so the issued quantity, price and amount
        // must be empty.
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral(
                      "^\\s*1001\\s+Кабель медный\\s+1\\s+001\\s+ШТ\\s+2\\.5\\s+10010001\\s*$")));
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("^\\s*1001\\s+Болт М8\\s+2\\s+004\\s+КГ\\s+10\\s+10010002\\s*$")));
        QVERIFY(!page.contains(QStringLiteral("Итого")));
        QVERIFY(!page.contains(QStringLiteral("200.50")));
        QVERIFY(!page.contains(QStringLiteral("100.25")));
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("Отпустил\\s+кладовщик\\s+Сидорова В\\. В\\.")));
        QVERIFY(page.contains(QStringLiteral("Получил")));
    }

    void shortCodeKeepsItsWholeCode() {
        const auto pdf = this->pdf(inputsFor(QStringLiteral("Т-21"), QDate(2001, 3, 15)),
                                   Figures::Printed, QStringLiteral("m11-short"));
        QVERIFY(pdf);
        // The code has fewer than four characters, so the first column shows all of it, the same
        // as the last. The pattern also wants the line number straight after it, with no name
        // between.
        QVERIFY(DocumentPdf::hasLine(pdf->pages().first(),
                                     QStringLiteral("^\\s*12\\s+1\\.00\\s.*\\s12\\s*$")));
    }

    void longDocumentNumbersEveryPage() {
        const auto pdf = this->pdf(inputsFor(QStringLiteral("Т-50"), QDate(2001, 3, 15)),
                                   Figures::Printed, QStringLiteral("m11-pages"));
        QVERIFY(pdf);
        QCOMPARE(pdf->pages().size(), 3);
        for (int page = 0; page < 3; ++page) {
            const QString& text = pdf->pages().at(page);
            QVERIFY2(DocumentPdf::hasLine(text, QStringLiteral("^\\s*1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+"
                                                               "7\\s+8\\s+9\\s+10\\s+11\\s*$")),
                     qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("Страница %1 из 3").arg(page + 1)));
        }
        const QString all = pdf->all();
        // The title and the full column headings appear once in the whole document, whereas the
        // row of column numbers was found on each page.
        QCOMPARE(countOf(all, QStringLiteral("Требование-накладная № Т-50")), 1);
        QCOMPARE(countOf(all, QStringLiteral("Порядковый")), 1);
        QVERIFY(all.contains(QStringLiteral("85.00")));
        // 0.5 × (1 + … + 85)
        QVERIFY(
            DocumentPdf::hasLine(pdf->pages().last(), QStringLiteral("Итого\\s+1827\\.50\\s*$")));
    }

    // Each row misses the stored data by one part of the key: number, date, part, period or
    // sender. The last one asks for part 2, while Т-17 is stored in parts 0 and 1.
    void missingDocumentIsRefused_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("part");
        QTest::newRow("no such number") << "Т-99" << QDate(2001, 3, 15) << store << 0;
        QTest::newRow("another date") << "Т-17" << QDate(2001, 3, 16) << store << 0;
        QTest::newRow("another part only") << "Т-18" << QDate(2001, 3, 15) << store << 0;
        QTest::newRow("another period only") << "Т-19" << QDate(2001, 2, 20) << store << 0;
        QTest::newRow("another sender only") << "Т-20" << QDate(2001, 3, 15) << store << 0;
        QTest::newRow("a part without it") << "Т-17" << QDate(2001, 3, 15) << store << 2;
    }

    void missingDocumentIsRefused() {
        QFETCH(QString, document);
        QFETCH(QDate, date);
        QFETCH(QString, sender);
        QFETCH(int, part);
        const DocumentInputs inputs = inputsFor(document, date, sender, part);
        // Goes through the registered forms' own build functions, so both variants are held to the
        // same refusal. The trailing space belongs to the expected text.
        for (const DocumentForm& form : {TrbTrebNakladn::form(), TrbTrebNakladnNoKol::form()}) {
            const BuiltDocument built = form.build(fixture_.dm().Trans, inputs);
            QVERIFY(!built.report);
            QCOMPARE(built.refusal, QStringLiteral("Нет объектов расхода "));
        }
    }
};

QTEST_MAIN(TestRequisitionWaybill)
#include "test_requisition_waybill.moc"
