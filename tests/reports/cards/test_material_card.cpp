// The material record card М-17 from a real database to PDF, read back by
// poppler: title, form stamp, the material's header, the movements with the
// balance after each, the date and signature, the page footer, the pages of
// a long card and an empty one; and the choice of material and warehouse
// from the focused pane of the main window with its two refusals.
#include "DataModuleFixture.h"
#include "DocumentPdf.h"

#include "reports/documents/CardMaterialChoice.h"
#include "reports/documents/DocumentForms.h"
#include "reports/documents/TrbKartUchMat.h"

#include <QtTest>

using namespace torvek;
using namespace torvek::reports;
using Pane = CardMaterialChoice::Pane;

namespace {

// Material and warehouse codes used by the inserts and the expected texts. The checks on the page
// spell some of these codes out, so a change here has to be made there as well.
const QDate march(2001, 3, 1);
const QString store = QStringLiteral("000001");
const QString otherStore = QStringLiteral("000002");
const QString supplier = QStringLiteral("000100");
const QString shop = QStringLiteral("000300");
const QString cable = QStringLiteral("10010001");
const QString bolt = QStringLiteral("10010002");
const QString paint = QStringLiteral("10030007");

// The warehouse is always the first one and the period always March 2001, so a test varies just
// the material and the range. Invalid dates may be passed for the case without a range.
DocumentInputs cardInputs(const QString& material, const QDate& from, const QDate& to) {
    DocumentInputs inputs;
    inputs.periodStart = march;
    inputs.material = material;
    inputs.warehouse = store;
    inputs.dateFrom = from;
    inputs.dateTo = to;
    inputs.userName = QStringLiteral(" Сидорова В. В. ");
    inputs.userPosition = QStringLiteral(" кладовщик ");
    inputs.databaseUser = QStringLiteral("SKLAD1");
    inputs.osUserName = QStringLiteral("sidorova");
    return inputs;
}

TrbKartUchMat::PrintStamp stamp(const DocumentInputs& inputs) {
    return {inputs.databaseUser, inputs.osUserName, QDateTime(QDate(2001, 4, 2), QTime(9, 5, 7)),
            QStringLiteral("Торвек"), QStringLiteral("1.4.2")};
}

// Narrows the count to int so that it compares directly with the plain numbers in QCOMPARE.
int countOf(const QString& text, const QString& what) {
    return int(text.count(what));
}

} // namespace

// All tests read the data set up once in initTestCase and do not add documents of their own. What
// they do change is the selected warehouse, the current rows and the messages, and the pane test
// sets these again for each of its rows.
class TestMaterialCard : public QObject {
    Q_OBJECT

    test::DataModuleFixture fixture_;

    // The period is the first day of the document's month, so 10 March 2001 is stored under 1
    // March. The sum is kept in step with the fixed price of 2: a quantity of 7.25 gives 14.50.
    void receipt(const QString& number, const QDate& date, const QString& material, double quantity,
                 const QString& into = store) {
        fixture_.exec(
            QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, "
                           "KOL_VO, OT_PERIOD, KOD_PART, COR_CH, SUMMA, CENA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 60, ?, 2)"),
            {number, date, into, supplier, material, quantity, QDate(date.year(), date.month(), 1),
             quantity * 2});
    }

    // The mirror of receipt(): the warehouse is now the sender and the shop the receiver. The
    // values must follow the order of the placeholders, where the warehouse is needed twice, as
    // OTPR and again as OTVET.
    void issue(const QString& number, const QDate& date, const QString& material, double quantity,
               const QString& from = store) {
        fixture_.exec(
            QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, KOD_MAT, "
                           "KOL_VO, OT_PERIOD, KOD_PART, COR_CH, OTVET, SUMMA, CENA) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 20, ?, ?, 2)"),
            {number, date, from, shop, material, quantity, QDate(date.year(), date.month(), 1),
             from, quantity * 2});
    }

    // Goes through the card's separate steps instead of TrbKartUchMat::build, because layout()
    // accepts the fixed stamp. Returns null when the PDF could not be written, so callers check
    // the pointer before they look at a page.
    std::unique_ptr<DocumentPdf> card(const DocumentInputs& inputs, const QString& name) {
        data::TdmMain& dm = fixture_.dm();
        const auto report = TrbKartUchMat::layout(
            TrbKartUchMat::material(dm.Trans, inputs), TrbKartUchMat::movements(dm.Trans, inputs),
            inputs, OrganisationDetails::read(dm.Trans), stamp(inputs));
        auto pdf = std::make_unique<DocumentPdf>(*report, name);
        return pdf->isValid() ? std::move(pdf) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_.reset();
        // The name is stored with a space at each end, while the heading expected on the card has
        // the bare name after "Организация: ".
        fixture_.exec(QStringLiteral("INSERT INTO SERV_INFO (STR_PODR_NAIM_ORG, STR_PODR_VID_D) "
                                     "VALUES (?, ?)"),
                      {QStringLiteral(" АО «Заречный механический завод» "), 12});
        // Gives the cable a different value in each header column, so a swapped pair would break
        // the pattern of the header row. The catalogue price of 15.5 also differs from the price
        // of 2 in the movements, which shows where the card's price comes from.
        fixture_.exec(QStringLiteral("UPDATE KART_MAT SET MARKA = ?, TSORT = ?, PROFIL = ?, "
                                     "TSIZE = ?, NIMENKL_NUM = ?, SROK_GODN = ?, NORMA_Z = ?, "
                                     "CENA = ? WHERE KOD_MAT = ?"),
                      {QStringLiteral("ВВГнг"), QStringLiteral("1 сорт"), QStringLiteral("круглый"),
                       QStringLiteral("3х2,5"), 4417, 60, 25.0, 15.5, cable});
        // The storage place belongs to a balance row and not to the catalogue, so it is set for
        // this warehouse and material together.
        fixture_.exec(QStringLiteral("UPDATE OSTATKY SET PLACE_STELL = ?, PLACE_CELL = ? "
                                     "WHERE SKLAD = ? AND KOD_MAT = ?"),
                      {QStringLiteral("С-4"), QStringLiteral("12"), store, cable});
        // Paint gets a catalogue entry but no opening balance here, so its long card counts up
        // from zero.
        fixture_.exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {paint, QStringLiteral("Эмаль ПФ-115 белая"), QStringLiteral("004"),
                       QStringLiteral("1003"), QStringLiteral("999")});
        // Cable at warehouse 1: 10 brought in; before the card's range one
        // receipt of 4 and one issue of 1, so the card starts from 13.
        receipt(QStringLiteral("П-1"), QDate(2001, 3, 2), cable, 4);
        issue(QStringLiteral("Р-1"), QDate(2001, 3, 3), cable, 1);
        // In the range: a day's issue prints after its receipt.
        issue(QStringLiteral("Р-2"), QDate(2001, 3, 10), cable, 5);
        // Entered after the issue of the same day, so the order of insertion cannot produce the
        // expected order. From 13 the card runs 13 + 7.25 = 20.25, then 20.25 - 5 = 15.25.
        receipt(QStringLiteral("П-2"), QDate(2001, 3, 10), cable, 7.25);
        // Dated on the last day of the tested range, which shows that the end date is included. It
        // leaves 15.25 - 0.5 = 14.75.
        issue(QStringLiteral("Р-3"), QDate(2001, 3, 20), cable, 0.5);
        // Outside the range, and at another warehouse.
        receipt(QStringLiteral("П-3"), QDate(2001, 3, 25), cable, 100);
        // Its date lies inside the range, so the warehouse alone keeps it off the card. It is also
        // the receipt that the pane test finds at the second warehouse.
        receipt(QStringLiteral("П-4"), QDate(2001, 3, 12), cable, 50, otherStore);
        // Paint: a long card.
        for (int day = 0; day < 110; ++day) {
            // Integer division puts four documents on each date: 0 to 3 fall on 1 March, and 108
            // and 109 on 28 March. Even numbers are receipts and odd ones issues, 55 of each, and
            // the whole run stays inside March.
            const QDate date = march.addDays(day / 4);
            if (day % 2 == 0)
                receipt(QStringLiteral("П-%1").arg(100 + day), date, paint, 10);
            else
                issue(QStringLiteral("Р-%1").arg(100 + day), date, paint, 3);
        }
        // The panes: an issue of bolts; a receipt of cable; the balance of cable.
        issue(QStringLiteral("Р-9"), QDate(2001, 3, 5), bolt, 1);
        // Comes after the inserts, because the pane test looks for documents entered above in the
        // data sets of this period.
        fixture_.dm().SelectBases(march, QDate(2001, 3, 31));
        fixture_.selectWarehouse(store);
    }

    void formIsRegistered() {
        const DocumentForm* form = DocumentForms::find(QStringLiteral("m17"));
        // find() returns a pointer, so this check must come before the caption is read through it.
        QVERIFY(form);
        QCOMPARE(form->caption, QStringLiteral("Карточка учета материалов"));
    }

    void cardOfMovementsWithRunningBalance() {
        // The range starts after the first two cable documents and ends on the day of the third
        // issue, so the card has to carry in a balance as well as list movements.
        const auto pdf =
            card(cardInputs(cable, QDate(2001, 3, 5), QDate(2001, 3, 20)), QStringLiteral("m17"));
        QVERIFY(pdf);
        QCOMPARE(pdf->pages().size(), 1);
        const QString page = pdf->pages().first();
        QVERIFY2(page.contains(QStringLiteral("КАРТОЧКА № 10010001")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("учета материалов")));
        // An empty result means the heading is complete. Otherwise the comparison prints the first
        // text that was not found, which tells more than a bare true or false.
        QCOMPARE(DocumentPdf::missingHeading(page, QStringLiteral("М-17"),
                                             QStringLiteral("0315008"),
                                             QStringLiteral("АО «Заречный механический завод»")),
                 QString());
        // The header row from the catalogue, the balance row's place and the
        // organisation's unit.
        QVERIFY2(
            DocumentPdf::hasLine(page, QStringLiteral("Склад №1\\s+С-4\\s+12\\s+ВВГнг\\s+1 сорт\\s+"
                                                      "круглый\\s+3х2,5\\s+4417\\s+001\\s+ШТ\\s+"
                                                      "15\\.50\\s+25\\s+60")),
            qPrintable(page));
        QVERIFY(
            DocumentPdf::hasLine(page, QStringLiteral("Наименование материала:\\s+Кабель медный")));
        QVERIFY(page.contains(QStringLiteral("Драгоценный материал")));
        // The row of column numbers must stand alone on its line; the anchors keep digits
        // elsewhere on the page from matching.
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("^\\s*1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s*$")));
        // Movements in date order, a day's receipt first, each with the
        // balance after it; the other party's name and the unit.
        const QStringList movements{
            QStringLiteral("10\\.03\\.2001\\s+П-2\\s+ООО Поставщик\\s+ШТ\\s+7\\.25\\s+20\\.25"),
            QStringLiteral("10\\.03\\.2001\\s+Р-2\\s+Цех №3\\s+ШТ\\s+5\\.00\\s+15\\.25"),
            QStringLiteral("20\\.03\\.2001\\s+Р-3\\s+Цех №3\\s+ШТ\\s+0\\.50\\s+14\\.75")};
        // Each search starts where the previous match ended, so the three lines must appear in
        // this order and not merely somewhere on the page.
        qsizetype at = 0;
        for (const QString& movement : movements) {
            const QRegularExpression line(movement);
            const QRegularExpressionMatch match = line.match(page, at);
            QVERIFY2(match.hasMatch(), qPrintable(movement));
            at = match.capturedEnd();
        }
        // П-1 is earlier than the range and may count towards the opening balance but not appear
        // as a line. П-3 is later, and П-4 belongs to the other warehouse.
        QVERIFY(!page.contains(QStringLiteral("П-1")));
        QVERIFY(!page.contains(QStringLiteral("П-3")));
        QVERIFY(!page.contains(QStringLiteral("П-4")));
        QVERIFY(page.contains(QStringLiteral("\"2\" апреля 2001 года")));
        QVERIFY(DocumentPdf::hasLine(page, QStringLiteral("Карточку заполнил\\s+кладовщик\\s+"
                                                          "Сидорова В\\. В\\.")));
        QVERIFY(page.contains(QStringLiteral("расшифровка подписи")));
        QVERIFY(DocumentPdf::hasLine(
            page, QStringLiteral("Пользователь: SKLAD1\\s+Компьютер: sidorova\\s+"
                                 "Напечатано 02\\.04\\.2001 09:05:07\\s+"
                                 "Торвек V 1\\.4\\.2\\s+Страница 1 из 1")));
    }

    void emptyRangePrintsAnEmptyCard() {
        // The range lies between the cable's issue of 20 March and its receipt of 25 March, so
        // nothing falls into it although the material does have stock.
        const auto pdf = card(cardInputs(cable, QDate(2001, 3, 21), QDate(2001, 3, 24)),
                              QStringLiteral("m17-empty"));
        QVERIFY(pdf);
        QCOMPARE(pdf->pages().size(), 1);
        const QString page = pdf->pages().first();
        QVERIFY(page.contains(QStringLiteral("КАРТОЧКА № 10010001")));
        QVERIFY(page.contains(QStringLiteral("От кого получено или кому отпущено")));
        // The document numbers entered above start with one of these two prefixes, so two checks
        // rule out any of those lines.
        QVERIFY(!page.contains(QStringLiteral("П-")));
        QVERIFY(!page.contains(QStringLiteral("Р-")));
        QVERIFY(page.contains(QStringLiteral("Карточку заполнил")));
        QVERIFY(page.contains(QStringLiteral("Страница 1 из 1")));
    }

    void unknownMaterialStillPrintsItsCode() {
        DocumentInputs inputs = cardInputs(QStringLiteral("10000000"), march, QDate(2001, 3, 31));
        // Takes the whole path through build(), unlike the tests that use card(). A code missing
        // from the catalogue is no reason to refuse: there must be a report and an empty refusal.
        const BuiltDocument built = TrbKartUchMat::build(fixture_.dm().Trans, inputs);
        QVERIFY(built.report);
        QVERIFY(built.refusal.isEmpty());
        DocumentPdf pdf(*built.report, QStringLiteral("m17-unknown"));
        QVERIFY(pdf.isValid());
        QVERIFY(pdf.pages().first().contains(QStringLiteral("КАРТОЧКА № 10000000")));
        // The title itself begins with a space, which the search on the page above leaves out.
        QCOMPARE(TrbKartUchMat::title(QStringLiteral("10000000")),
                 QStringLiteral(" КАРТОЧКА № 10000000"));
    }

    void withoutRangeTheCardCoversThePeriod() {
        // With two invalid dates the range becomes the whole period, 1 to 31 March. The second
        // half of the test passes a range of its own, and that must come back unchanged.
        DocumentInputs inputs = cardInputs(cable, QDate(), QDate());
        inputs = TrbKartUchMat::withRange(inputs);
        QCOMPARE(inputs.dateFrom, march);
        QCOMPARE(inputs.dateTo, QDate(2001, 3, 31));
        inputs = TrbKartUchMat::withRange(cardInputs(cable, QDate(2001, 3, 5), QDate(2001, 3, 9)));
        QCOMPARE(inputs.dateFrom, QDate(2001, 3, 5));
        QCOMPARE(inputs.dateTo, QDate(2001, 3, 9));
    }

    void longCardNumbersAndStampsEveryPage() {
        const auto pdf =
            card(cardInputs(paint, march, QDate(2001, 3, 31)), QStringLiteral("m17-pages"));
        QVERIFY(pdf);
        // The 110 movements must break into exactly three pages, so a change of row height or
        // margins shows up here first.
        QCOMPARE(pdf->pages().size(), 3);
        for (int page = 0; page < 3; ++page) {
            const QString& text = pdf->pages().at(page);
            QVERIFY2(
                DocumentPdf::hasLine(
                    text, QStringLiteral("^\\s*1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s*$")),
                qPrintable(text));
            // The footer and the column numbers belong on every page, while the title and the
            // signature are counted below and must occur once in the whole card.
            QVERIFY(text.contains(QStringLiteral("Пользователь: SKLAD1")));
            QVERIFY(text.contains(QStringLiteral("Страница %1 из 3").arg(page + 1)));
        }
        // The pages are joined so that a title or signature repeated on any page is counted.
        const QString all = pdf->all();
        QCOMPARE(countOf(all, QStringLiteral("КАРТОЧКА № 10030007")), 1);
        QCOMPARE(countOf(all, QStringLiteral("Карточку заполнил")), 1);
        // 55 receipts of 10 and 55 issues of 3.
        QVERIFY(
            DocumentPdf::hasLine(pdf->pages().last(), QStringLiteral("3\\.00\\s+385\\.00\\s*$")));
    }

    void dateInWords_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("words");
        // The day has no leading zero and stands in quotes, and the month is in the genitive. The
        // three rows cover a one-digit day, a late month and the first month of the year.
        QTest::newRow("one digit") << QDate(2001, 3, 5) << "\"5\" марта 2001 года";
        QTest::newRow("two digits") << QDate(2026, 12, 18) << "\"18\" декабря 2026 года";
        QTest::newRow("january") << QDate(2000, 1, 31) << "\"31\" января 2000 года";
    }

    void dateInWords() {
        QFETCH(QDate, date);
        QFETCH(QString, words);
        QCOMPARE(TrbKartUchMat::dateInWords(date), words);
    }

    void choiceFromTheFocusedPane_data() {
        QTest::addColumn<Pane>("pane");
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("warehouseChosen");
        QTest::addColumn<QString>("refusal");
        // Stands for "nothing expected": in the last column it means no refusal, and in the two
        // refused rows it fills the places of material and warehouse.
        const QString none;
        QTest::newRow("issue pane") << Pane::Rashod << store << bolt << store << none;
        QTest::newRow("balance pane") << Pane::Ostatky << store << cable << store << none;
        QTest::newRow("receipt pane") << Pane::Prihod << store << cable << store << none;
        // The same pane and material with another warehouse selected: the choice must follow the
        // selected warehouse and not stay with the first.
        QTest::newRow("receipt pane of warehouse 2")
            << Pane::Prihod << otherStore << cable << otherStore << none;
        QTest::newRow("no document pane")
            << Pane::Other << store << none << none << CardMaterialChoice::noPaneRefusal();
        QTest::newRow("an empty pane") << Pane::Ostatky << otherStore << none << none
                                       << CardMaterialChoice::noMaterialRefusal();
    }

    void choiceFromTheFocusedPane() {
        QFETCH(Pane, pane);
        QFETCH(QString, warehouse);
        QFETCH(QString, material);
        QFETCH(QString, warehouseChosen);
        QFETCH(QString, refusal);
        // The fixture is shared by the data rows, so a refusal left from an earlier row would
        // otherwise be counted in this one.
        fixture_.messages().clear();
        fixture_.selectWarehouse(warehouse);
        data::TdmMain& dm = fixture_.dm();
        // Not the first row: the pane's current one.
        if (pane == Pane::Prihod && warehouse == store)
            QVERIFY(dm.quPrihod.locate(QStringLiteral("NUM_DOK"), {QStringLiteral("П-2")}));
        // Moves to the bolt's issue, the one issue of that material, so the expected code can come
        // from the current row and from no other in the pane.
        if (pane == Pane::Rashod)
            QVERIFY(dm.quRashod.locate(QStringLiteral("NUM_DOK"), {QStringLiteral("Р-9")}));
        const auto choice = CardMaterialChoice::choose(pane, dm, fixture_.messages());
        // The expected refusal decides the branch. Without one there must be a choice and no
        // message; with one there must be no choice and exactly that message, shown as an error.
        if (refusal.isEmpty()) {
            QVERIFY(choice);
            QCOMPARE(choice->material, material);
            QCOMPARE(choice->warehouse, warehouseChosen);
            QVERIFY(fixture_.messages().shown().isEmpty());
        } else {
            QVERIFY(!choice);
            QCOMPARE(fixture_.messages().texts(), QStringList{refusal});
            QCOMPARE(fixture_.messages().shown().first().kind, data::Messages::Kind::Error);
        }
    }
};

QTEST_MAIN(TestMaterialCard)
#include "test_material_card.moc"
