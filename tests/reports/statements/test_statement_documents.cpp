// The period statements, the journal-order No. 10 and the fuel statements
// printed from a real database to PDF and read back with pdftotext: the
// figures and texts each one shows where, and the quirks of their number
// formats.
#include "DocumentPdf.h"
#include "StatementFixture.h"

#include "support/TestDatabase.h"

#include "reports/documents/DocumentForms.h"
#include "reports/documents/TrbJOrder10.h"
#include "reports/documents/TrbMovementsGSM.h"
#include "reports/documents/TrbMovementsGSM_No_Sum.h"
#include "reports/documents/TrbObVed.h"
#include "reports/documents/TrbOstatGroup.h"
#include "reports/documents/TrbVedPrih.h"
#include "reports/documents/TrbVedRash.h"

#include <QRegularExpression>
#include <QtTest>

using namespace torvek;
using namespace torvek::reports;
using F = StatementFixture;

namespace {

// Warehouse 000003 receives bolts for 100.00 and cable for 0.50 and issues
// the cable again; warehouse 000004 receives 90 lines from one supplier.
const QString small = QStringLiteral("000003");
// Enough lines to carry the receipt statement over to a second page, which supplierOverThePage()
// relies on.
const QString busy = QStringLiteral("000004");

// The page's lines that match the pattern.
QStringList lines(const QString& text, const QString& pattern) {
    // The pattern is tried on the line as laid out, with its leading blanks, hence the ^\s* in
    // many patterns. What is returned is simplified: "   1006      0.50" comes back as "1006
    // 0.50", so expected lines don't depend on column widths. The order of the page is kept, and
    // with it the tests check the order of rows.
    const QRegularExpression expression(pattern);
    QStringList found;
    for (const QString& line : text.split(u'\n'))
        if (expression.match(line).hasMatch())
            found << line.simplified();
    return found;
}

} // namespace

// The forms are built inside this process, on one session that stays open for all the tests. Data
// is written only in initTestCase(), and the figures expected below depend on all of it, so a row
// added there can change the totals of several tests.
class TestStatementDocuments : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after database_, so that it would be destroyed before it in any case.
    std::unique_ptr<test::DatabaseSession> session_;

    // The defaults are warehouse F::store and March 2024. The material group is left unset;
    // groupBalances() fills it in itself.
    DocumentInputs inputs(const QString& warehouse = F::store, const QDate& period = F::march) {
        DocumentInputs values;
        values.periodStart = period;
        values.warehouse = warehouse;
        values.userName = QStringLiteral("Смирнова Т. П.");
        values.userPosition = QStringLiteral("Кладовщик");
        return values;
    }

    // Builds the form on the open transaction and prints it to PDF. Null stands both for a form
    // that refused and for a PDF that is not valid, so callers check it before reading pages. The
    // text of a refusal is lost here; a test that needs it has to call build() directly.
    std::unique_ptr<DocumentPdf> print(const DocumentForm& form, const DocumentInputs& values) {
        BuiltDocument built = form.build(session_->transaction(), values);
        if (!built.report)
            return nullptr;
        // The report belongs to built and goes when this function returns, so it has to be printed
        // here; callers read only the finished PDF.
        auto pdf = std::make_unique<DocumentPdf>(*built.report, form.name);
        return pdf->isValid() ? std::move(pdf) : nullptr;
    }

private Q_SLOTS:
    // Fills the database once for all the tests: the fixture's own data, then two more warehouses
    // for March 2024, fuel for 2025 and balances for May 2024. The separate periods keep the
    // figures of one test out of another's.
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        session_ = std::make_unique<test::DatabaseSession>(database_->params());
        test::DatabaseSession& db = *session_;
        F::fill(db);
        // The blanks around the name are deliberate input: the tests expect "Организация: Отдел
        // снабжения" with a single space, so the forms have to trim it.
        db.insert(QStringLiteral("SERV_INFO"),
                  {{"STR_PODR_NAIM_ORG", QStringLiteral(" Отдел снабжения ")}});
        db.insert(QStringLiteral("KART_POST"), {{"SKLAD", small},
                                                {"NAIM", QStringLiteral("Склад №3")},
                                                {"VID_POST", QStringLiteral("001")}});
        db.insert(QStringLiteral("KART_POST"), {{"SKLAD", busy},
                                                {"NAIM", QStringLiteral("Склад №4")},
                                                {"VID_POST", QStringLiteral("001")}});
        // ООО «Бета» comes first here and by date, but ООО «Альфа» is first in the expected
        // statement, so the rows have to be ordered by supplier and not by entry. Ten bolts for
        // 100 also give the price of 10.00 that the statement shows.
        F::receipt(db, QStringLiteral("П-31"), 3, small, F::beta, 6001, F::bolt, 10, 100);
        F::receipt(db, QStringLiteral("П-32"), 4, small, F::alfa, 6001, F::cable, 1, 0.5);
        // Takes out the whole receipt of cable, which leaves account 1006 at 0.00 in this
        // warehouse at the end of March.
        F::issue(db, QStringLiteral("Т-31"), 9, small, F::shop1, 2301, F::cable, 1, 0.5);
        for (int line = 1; line <= 90; ++line)
            F::receipt(db, QStringLiteral("Д-%1").arg(line), 1 + line % 28, busy, F::alfa, 6001,
                       F::bolt, 1, line);
        // A year of fuel of its own: 12.6 l in March, 1.25 l in January at
        // the fuel store, 5 l of the same group at warehouse 000001.
        const QDate march2025(2025, 3, 1);
        // Each issue of this year costs 50 a litre, 12.6 * 50 = 630 here, so quantity and amount
        // can be checked against each other.
        F::issue(db, QStringLiteral("Г-21"), 5, F::fuelStore, F::shop1, 2301, F::petrol, 12.6, 630,
                 march2025);
        // 1.25 litres tell the two fuel forms apart as well: 1 beside the amount, 1.25 in litres.
        F::issue(db, QStringLiteral("Г-22"), 5, F::fuelStore, F::shop1, 2301, F::petrol, 1.25, 62.5,
                 QDate(2025, 1, 1));
        // The same fuel in the same month at a second warehouse, so a sum over warehouses differs
        // from either one: 12.6 + 5 = 17.6 litres.
        F::issue(db, QStringLiteral("Г-23"), 5, F::store, F::shop1, 2301, F::petrol, 5, 250,
                 march2025);
        // Thirty warehouses in May for the two parts of the journal-order.
        for (int holder = 1; holder <= 30; ++holder)
            F::balance(db, QStringLiteral("5000%1").arg(holder, 2, 10, QLatin1Char('0')), F::bolt,
                       1, holder, QDate(2024, 5, 1));
        db.commit();
    }

    // Closes the session while the database it is connected to still exists.
    void cleanupTestCase() { session_.reset(); }

    // Every statement is a form of the command line.
    void everyStatementIsAForm() {
        for (const char* name : {"ved-prih", "ved-rash", "ob-ved", "ostat-group", "jo10-1",
                                 "jo10-2", "gsm", "gsm-no-sum"})
            QVERIFY2(DocumentForms::find(QString::fromLatin1(name)), name);
    }

    // Follows two receipts, 0.50 and 100.00, from their own rows through the supplier totals to
    // the total by account. The amount below one ruble is there to show how each table prints a
    // leading zero.
    void receiptStatement() {
        const auto pdf = print(TrbVedPrih::form(), inputs(small));
        QVERIFY(pdf);
        const QString page = pdf->pages().first();
        QVERIFY(page.contains(QStringLiteral("Ведомость прихода материальных ценностей")));
        QVERIFY(page.contains(QStringLiteral("на склад Склад №3 (000003) за март 2024 г.")));
        QVERIFY(page.contains(QStringLiteral("Организация: Отдел снабжения")));
        QCOMPARE(lines(page, QStringLiteral("Поставщик:")),
                 (QStringList{"Поставщик: ООО «Альфа»", "Поставщик: ООО «Бета»"}));
        // After the unit come price, quantity and amount: 10.00 * 10.000 = 100.00. Quantities have
        // three decimals, the other two figures two.
        QCOMPARE(lines(page, QStringLiteral("П-3[12]")),
                 (QStringList{"1006 6001 П-32 10060001 Кабель ВВГ М 0.50 1.000 0.50",
                              "1001 6001 П-31 10010001 Болт М8 ШТ 10.00 10.000 100.00"}));
        // The last line has no figure because it is a heading and not a total; the pattern catches
        // it by its first word.
        QCOMPARE(lines(page, QStringLiteral("^\\s*Итого")),
                 (QStringList{"Итого по поставщику: ООО «Альфа» 0.50",
                              "Итого по поставщику: ООО «Бета» 100.00", "Итого по всем 100.50",
                              "Итого по приходу"}));
        // The account table prints amounts under a ruble with a leading zero.
        QCOMPARE(lines(page, QStringLiteral("^\\s*100[16]\\s+\\S+\\s*$")),
                 (QStringList{"1001 100.00", "1006 0.50"}));
        // The dot is escaped and both ends are anchored, so the line must hold the figure 100.50
        // and nothing after it.
        QVERIFY(DocumentPdf::hasLine(page, QStringLiteral("^\\s*Всего:\\s+100\\.50\\s*$")));
        QVERIFY(DocumentPdf::hasLine(page, QStringLiteral("Кладовщик\\s+Смирнова Т. П.")));
        // The anchor at the end matters: without it a count of 10 or more pages would match too.
        QVERIFY(DocumentPdf::hasLine(page, QStringLiteral("Страница 1 из 1\\s*$")));
    }

    // Only the cable was issued from this warehouse, so there is one recipient, one account and
    // 0.50 in every total. The bolts received there must not show up.
    void issueStatement() {
        const auto pdf = print(TrbVedRash::form(), inputs(small));
        QVERIFY(pdf);
        const QString page = pdf->pages().first();
        QVERIFY(page.contains(QStringLiteral("Ведомость расхода материальных ценностей")));
        QVERIFY(page.contains(QStringLiteral("со склада Склад №3 (000003) за март 2024 г.")));
        QCOMPARE(lines(page, QStringLiteral("^\\s*(Получатель|Итого)")),
                 (QStringList{"Получатель: Цех №1", "Итого по получателю: Цех №1 0.50",
                              "Итого по всем 0.50", "Итого по расходу"}));
        // ... and the issue statement's without.
        QCOMPARE(lines(page, QStringLiteral("^\\s*1006\\s+\\S+\\s*$")), QStringList{"1006 .50"});
    }

    // A supplier whose lines go on over the page is not headed again.
    void supplierOverThePage() {
        const auto pdf = print(TrbVedPrih::form(), inputs(busy));
        QVERIFY(pdf);
        // The checks below read the second page by index, so this one has to stand before them.
        QVERIFY(pdf->pages().size() >= 2);
        // Counted over the whole document: a heading repeated on the second page would make it 2.
        QCOMPARE(lines(pdf->all(), QStringLiteral("Поставщик:")).size(), 1);
        QVERIFY(pdf->pages().at(1).contains(QStringLiteral("Д-")));
        // The row of column numbers is repeated where the table goes on.
        QVERIFY(DocumentPdf::hasLine(pdf->pages().at(1), QStringLiteral("^\\s*1\\s+2\\s+3\\s+4")));
        // One total, after the last line; a subtotal at the page break would add a second entry to
        // the list.
        QCOMPARE(lines(pdf->all(), QStringLiteral("Итого по поставщику")),
                 QStringList{QStringLiteral("Итого по поставщику: ООО «Альфа» 4095.00")});
    }

    // A receipt of 100.00 shows 100.00 on its material's row, its own line,
    // the account's total and the grand total.
    void turnoverCountsEveryReceiptOnce() {
        const auto pdf = print(TrbObVed::form(), inputs(small));
        QVERIFY(pdf);
        const QString all = pdf->all();
        QVERIFY(
            all.contains(QStringLiteral("учета движения материальных ценностей за март 2024 г.")));
        QVERIFY(all.contains(QStringLiteral("Склад: Склад №3 (000003)")));
        // The pattern also matches "Балансовый счет:1001" in the table by correspondent account
        // further down, so only the first five lines are compared. On the material's row the pairs
        // after the price are opening, receipts, issues and closing: 0.00 + 100.00 - 0.00 =
        // 100.00. The last line does the same for the warehouse: 0.00 + 100.50 - 0.50 = 100.00.
        QCOMPARE(lines(all, QStringLiteral("Болт|П-31|1001|по всем")).mid(0, 5),
                 (QStringList{"Балансовый счет :1001",
                              "Болт М8 (10010001) ШТ 10.00 0.000 0.00 10.000 100.00 0.000 0.00 "
                              "10.000 100.00",
                              "1001 П-31 ООО «Бета» 6001 10.00 10.000 100.00",
                              "Итого по балансовому счету 1001 0.00 100.00 0.00 100.00",
                              "Итого по всем 0.00 100.50 0.50 100.00"}));
        // 200.00 is what a total would read if the material's row and the receipt's own line were
        // both added in.
        QVERIFY(!all.contains(QStringLiteral("200.00")));
        // Per correspondent account: the receipts, then the issues.
        QCOMPARE(
            lines(all, QStringLiteral("^\\s*(Приход|Расход|Балансовый счет:|6001|2301|Всего)")),
            (QStringList{"Приход", "Балансовый счет:1001", "6001 100.00", "Балансовый счет:1006",
                         "6001 .50", "Всего: 100.50", "Расход", "Балансовый счет:1006", "2301 .50",
                         "Всего: .50"}));
        QVERIFY(DocumentPdf::hasLine(all, QStringLiteral("бухгалтер\\s+Смирнова Т. П.")));
    }

    // The total line adds quantity and amount but not the price: 5.000 * 10.000 gives 50.00, and
    // the quantity of 10.000 is shown there as 10.00.
    void groupBalances() {
        DocumentInputs values = inputs();
        values.materialGroup = QStringLiteral("001");
        const auto pdf = print(TrbOstatGroup::form(), values);
        QVERIFY(pdf);
        const QString page = pdf->pages().first();
        QVERIFY(page.contains(QStringLiteral("Ведомость остатков группы материалов на складе")));
        QVERIFY(page.contains(QStringLiteral("по состоянию на 1 марта 2024 г.")));
        QVERIFY(page.contains(QStringLiteral("Группа: Метизы")));
        QVERIFY(page.contains(QStringLiteral("Склад: Склад №1 (000001)")));
        QCOMPARE(lines(page, QStringLiteral("10010001|Итого")),
                 (QStringList{"10010001 Болт М8 ШТ 5.000 10.000 50.00", "Итого: 10.00 50.00"}));

        // Only the group changes, so the refusal is due to the group having no balance in this
        // warehouse.
        values.materialGroup = QStringLiteral("003");
        // Called without print(), which would return null and drop the refusal text.
        const BuiltDocument empty = TrbOstatGroup::build(session_->transaction(), values);
        QVERIFY(!empty.report);
        // The message ends with a space, and an exact comparison needs it.
        QCOMPARE(empty.refusal, QStringLiteral("Нет данных для печати "));
    }

    // Receipt groups with their correspondent accounts, balances without.
    void journalOrderPartOne() {
        const auto pdf = print(TrbJOrder10::form(1), inputs());
        QVERIFY(pdf);
        const QString all = pdf->all();
        QVERIFY(all.contains(QStringLiteral("СПРАВКА")));
        QVERIFY(all.contains(
            QStringLiteral("к журналу 10 по статье \"материалы\", часть 1 за март 2024 г.")));
        QVERIFY(all.contains(QStringLiteral("Организация: Отдел снабжения")));
        QVERIFY(all.contains(QStringLiteral("Получатели-поставщики")));
        // Cuts the text before the first mention of account 1003 and keeps its lines that are not
        // blank; the page headings are still in front at this point.
        const QStringList account =
            lines(all.section(QStringLiteral("Балансовый счет :1003"), 0, 0), QStringLiteral("\\S"))
                .mid(0);
        // An exact match of the whole line, which works because lines() has already simplified it.
        // From here to the end of the list is the block of account 1001.
        const qsizetype from = account.indexOf(QStringLiteral("Балансовый счет :1001"));
        // Without the heading the index is -1, and the comparison below would start from the wrong
        // place.
        QVERIFY(from >= 0);
        // Four warehouses: the total is the fifth column, which keeps four
        // decimals on the lines of the first part.
        QCOMPARE(
            account.mid(from),
            (QStringList{
                "Балансовый счет :1001", "Остаток на начало", "50.00 50.0000", "Приход",
                "Корреспондирующий счет :6001",
                "Поставщик : ООО «Альфа» (210001) 4095.00 4095.0000",
                "Поставщик : ООО «Бета» (210002) 20.00 100.00 120.0000",
                "Итого по корреспондирующему счету :6001 20.00 0.00 100.00 4095.00 "
                "4215.00",
                "Корреспондирующий счет :7101", "Поставщик : Петров И. В. (400001) 100.50 100.5000",
                "Итого по корреспондирующему счету :7101 100.50 0.00 0.00 0.00 100.50",
                "Итого по приходу 120.50 0.00 100.00 4095.00 4315.50", "Расход",
                "Корреспондирующий счет :2001", "Получатель : Цех №2 (300002) 15.00 15.0000",
                "Итого по корреспондирующему счету :2001 15.00 0.00 0.00 0.00 15.00",
                "Итого по расходу 15.00 0.00 0.00 0.00 15.00", "Остаток на конец",
                "155.50 100.00 4095.00 4350.5000"}));
        // The text after the heading is taken, and its first four rows are compared. A warehouse
        // without the account leaves a blank that simplifying removes, so 1003 shows its one
        // warehouse and then the total. The last row adds up the columns, 155.50 + 2599.50 =
        // 2755.00 in the first, and 50140.00 is both the sum of the row and of the totals above
        // it.
        QCOMPARE(lines(all.section(QStringLiteral("Остатки на конец по балансовым счетам"), 1),
                       QStringLiteral("Балансовый счет|^\\s*[0-9]"))
                     .mid(0, 4),
                 (QStringList{"Балансовый счет :1001 155.50 100.00 4095.00 4350.50",
                              "Балансовый счет :1003 43190.00 43190.00",
                              "Балансовый счет :1006 2599.50 0.00 2599.50",
                              "2755.00 43190.00 100.00 4095.00 50140.00"}));
        // The first nine lines hold the whole block: 7000.00 at the start less 3500.00 issued
        // leaves 3500.00. Blank cells vanish in simplifying, while the total row prints its zeros.
        QCOMPARE(lines(all.section(QStringLiteral("Движения по счетам 1091-1096"), 1),
                       QStringLiteral("\\S"))
                     .mid(0, 9),
                 (QStringList{"Склад №1 Склад ГСМ Склад №3 Склад №4 Итого", "Остаток на начало",
                              "7000.00 7000.00", "Расход", "Корреспондирующий счет :2601",
                              "3500.00 3500.00", "Всего 3500.00 0.00 0.00 0.00 3500.00",
                              "Остаток на конец", "3500.00 3500.00"}));
    }

    // Thirty warehouses: the first part shows the headings and amounts of
    // the first fourteen columns, the second those of the next fourteen; the
    // fifth column of the first part's lines keeps four decimals.
    void journalOrderTwoParts() {
        // In May the warehouses 500001 to 500030 each hold one bolt, with an amount equal to their
        // number. A figure therefore tells which column it came from.
        const DocumentInputs may = inputs(F::store, QDate(2024, 5, 1));
        const auto first = print(TrbJOrder10::form(1), may);
        const auto second = print(TrbJOrder10::form(2), may);
        QVERIFY(first && second);
        const QString one = first->pages().first();
        const QString two = second->pages().first();
        QVERIFY(one.contains(QStringLiteral("часть 1 за май 2024 г.")));
        QVERIFY(two.contains(QStringLiteral("часть 2 за май 2024 г.")));
        // Stops at 26, since the second part has columns of its own for warehouses 15 to 26 only
        // and puts the last four together.
        for (int holder = 1; holder <= 26; ++holder) {
            const QString code = QStringLiteral("5000%1").arg(holder, 2, 10, QLatin1Char('0'));
            // Both parts are checked for each code, so a warehouse that is missing, repeated or on
            // the wrong part is noticed.
            QCOMPARE(one.contains(code), holder <= 14);
            QCOMPARE(two.contains(code), holder > 14);
        }
        QVERIFY(two.contains(QStringLiteral("Прочие")) && two.contains(QStringLiteral("Итого")));
        QVERIFY(!one.contains(QStringLiteral("Прочие")));
        // value(0) gives an empty string when no line matches, so the comparison fails instead of
        // reading past the end of the list.
        QCOMPARE(lines(one, QStringLiteral("^\\s*1\\.00 ")).value(0),
                 QString{QStringLiteral("1.00 2.00 3.00 4.00 5.0000 6.00 7.00 8.00 9.00 10.00 "
                                        "11.00 12.00 13.00 14.00")});
        // The last two figures are computed columns: the remaining warehouses, 27 + 28 + 29 + 30 =
        // 114, and the total of all thirty, 30 * 31 / 2 = 465.
        QCOMPARE(lines(two, QStringLiteral("^\\s*15\\.00 ")).value(0),
                 QString{QStringLiteral("15.00 16.00 17.00 18.00 19.00 20.00 21.00 22.00 23.00 "
                                        "24.00 25.00 26.00 114.00 465.00")});
        // The blanks around it rule out 15.00 and 5.0000. Some other row of the page therefore has
        // to show the fifth column with two decimals.
        QVERIFY(one.contains(QStringLiteral(" 5.00 ")));
    }

    // 12.6 litres: a whole 13 beside its amount, 12.60 in litres; a group at
    // two warehouses once under each and once summed over all.
    void fuelStatements() {
        // The month is June, though the fuel was issued in January and March: the forms must take
        // the whole year from it. They must also list the fuel store, although the inputs name
        // warehouse 000001.
        const DocumentInputs year = inputs(F::store, QDate(2025, 6, 1));
        const auto amounts = print(TrbMovementsGSM::form(), year);
        const auto litres = print(TrbMovementsGSM_No_Sum::form(), year);
        QVERIFY(amounts && litres);
        QCOMPARE(PdfReader::info(amounts->path()).pageSize.toSize(), QSize(1191, 842));
        const QString withSums = amounts->all();
        QVERIFY(withSums.contains(QStringLiteral("Ведомость расхода ГСМ")));
        QVERIFY(withSums.contains(QStringLiteral("за 2025-й год")));
        QVERIFY(withSums.contains(QStringLiteral("Организация: Отдел снабжения")));
        // Each month has two figures, a whole quantity and its amount: 1 and 62.50 for January, 13
        // and 630.00 for March. The total row has amounts alone, one a month, so March shows
        // 630.00 + 250.00 = 880.00.
        QCOMPARE(lines(withSums, QStringLiteral("Склад|Топливо|Итого")),
                 (QStringList{"Склад: Склад ГСМ",
                              "Топливо 1 62.50 0 0.00 13 630.00 0 0.00 0 0.00 0 0.00 0 0.00 0 "
                              "0.00 0 0.00 0 0.00 0 0.00 0 0.00",
                              "Склад: Склад №1",
                              "Топливо 0 0.00 0 0.00 5 250.00 0 0.00 0 0.00 0 0.00 0 0.00 0 0.00 "
                              "0 0.00 0 0.00 0 0.00 0 0.00",
                              "Итого: 62.50 0.00 880.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
                              "0.00"}));

        const QString inLitres = litres->all();
        QVERIFY(inLitres.contains(QStringLiteral("Кол-во, л")));
        // Twelve months and then the year: 1.25 + 12.60 = 13.85 at the fuel store. The block over
        // all warehouses repeats the group with the sums, 12.60 + 5.00 = 17.60 for March and 13.85
        // + 5.00 = 18.85 for the year.
        QCOMPARE(lines(inLitres, QStringLiteral("Склад|Топливо|Итого")),
                 (QStringList{"Склад: Склад ГСМ",
                              "Топливо 1.25 0.00 12.60 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
                              "0.00 13.85",
                              "Склад: Склад №1",
                              "Топливо 0.00 0.00 5.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
                              "0.00 5.00",
                              "Итого по всем:",
                              "Топливо 1.25 0.00 17.60 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 "
                              "0.00 18.85"}));
        QVERIFY(DocumentPdf::hasLine(inLitres, QStringLiteral("Кладовщик\\s+Смирнова Т. П.")));
    }
};

QTEST_MAIN(TestStatementDocuments)
#include "test_statement_documents.moc"
