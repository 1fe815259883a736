// The server procedures of the requisition-waybill and the material card as
// the workstation calls them: the result columns it reads by name, no table
// read in full, and a user who may only run them.
#include "DatabaseSession.h"
#include "support/TestDatabase.h"

#include "platform/fb/Error.h"

#include <QtTest>

using namespace torvek;

namespace {

// The dates and codes below are shared by the seeded rows and the procedure calls. A change to one
// of them moves both together, but the expected balances are written out as numbers.
const QDate march(2024, 3, 1);
const QDate marchEnd(2024, 3, 31);
const QString store = QStringLiteral("000001");
const QString shop = QStringLiteral("300001");
const QString bolt = QStringLiteral("10010001");

} // namespace

// One database is filled and committed once, and the tests read it through a shared session. The
// two tests that need further months add their rows without committing and roll them back, so the
// others keep seeing March alone.
class TestDocumentProcedures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<test::DatabaseSession> session_;

    test::DatabaseSession& db() { return *session_; }

    // Gives three tests the same calls: the SQL, its parameters and the expected columns. A
    // procedure added here is at once checked for its columns, its table reads and its rights. The
    // parameters must match seeded rows, since each of those tests requires a result that is not
    // empty.
    static void addCalls() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("GET_TREB_NAKLADN")
            << "SELECT * FROM GET_TREB_NAKLADN(?, ?, ?, ?, ?, ?)"
            << QVariantList{march, marchEnd, QStringLiteral("Т-1"), QDate(2024, 3, 12), 0, store}
            << QStringList{"P_POR_NUM",
                           "P_NUM_DOK",
                           "P_DATE_DOK",
                           "P_NAIM_OTPR",
                           "P_NAIM_POLUCH",
                           "P_NAIM_MAT",
                           "P_KOL_VO",
                           "P_NAIM_EDM",
                           "P_VID_D_OTPR",
                           "P_VID_D_POLUCH",
                           "P_KOD_EDM",
                           "P_KOD_MAT",
                           "P_KOD_A_UCHET",
                           "P_OPER",
                           "P_NUM_DOK_POR",
                           "P_COR_CH",
                           "P_KOL_VO_FIKTIV",
                           "P_NIMENKL_NUM",
                           "P_CENA",
                           "P_DESCRIPTION_OTPR",
                           "P_DESCRIPTION_POLUCH",
                           "P_SUMMA"};
        QTest::newRow("GET_KARTUCHMAT_MAT")
            << "SELECT * FROM GET_KARTUCHMAT_MAT(?, ?, ?, ?)"
            << QVariantList{march, marchEnd, bolt, store}
            << QStringList{"P_NAIM_SKLAD",  "P_PLACE_STELL",  "P_PLACE_CELL", "P_CENA",
                           "P_NIMENKL_NUM", "P_MARKA",        "P_TSORT",      "P_PROFIL",
                           "P_TSIZE",       "P_KOD_EDM",      "P_NAIM_EDM",   "P_SROK_GODN",
                           "P_NAIM_MAT",    "P_NUM_PASSPORT", "P_NORMA_Z"};
        QTest::newRow("GET_KARTUCHMAT_DV")
            << "SELECT * FROM GET_KARTUCHMAT_DV(?, ?, ?, ?)"
            << QVariantList{QDate(2024, 3, 5), marchEnd, bolt, store}
            << QStringList{"P_DATE_DOK",    "P_NUM_DOK",     "P_NAIM_POL_POST", "P_NAIM_EDM",
                           "P_KOL_VO_PRIH", "P_KOL_VO_RASH", "P_KOL_VO"};
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        session_ = std::make_unique<test::DatabaseSession>(database_->params());
        // The counterparties come first: the warehouse itself, the shop that receives the issue
        // and the supplier of the receipt. The names are UTF-8 literals and need fromUtf8 for
        // their Cyrillic letters, while the kinds are plain digits.
        for (const auto& [code, name, kind] :
             {std::tuple{store, "Склад №1", "001"}, std::tuple{shop, "Цех №1", "004"},
              std::tuple{QStringLiteral("210001"), "ООО Поставщик", "003"}})
            db().insert(QStringLiteral("KART_POST"), {{"SKLAD", code},
                                                      {"NAIM", QString::fromUtf8(name)},
                                                      {"VID_POST", QString::fromLatin1(kind)}});
        db().insert(QStringLiteral("KART_MAT"), {{"KOD_MAT", bolt},
                                                 {"NAIM", QStringLiteral("Болт М8")},
                                                 {"KOD_EDM", "001"},
                                                 {"BLS", "1001"},
                                                 {"KG", "999"}});
        // Other materials and warehouses, so a full read would show.
        for (int other = 2; other < 40; ++other) {
            const QString code = QStringLiteral("1001%1").arg(other, 4, 10, QLatin1Char('0'));
            db().insert(QStringLiteral("KART_MAT"), {{"KOD_MAT", code},
                                                     {"NAIM", code},
                                                     {"KOD_EDM", "001"},
                                                     {"BLS", "1001"},
                                                     {"KG", "999"}});
            db().insert(QStringLiteral("OSTATKY"), {{"SKLAD", QStringLiteral("0000%1").arg(other)},
                                                    {"KOD_MAT", code},
                                                    {"KOL_VO", 1.0},
                                                    {"SUMMA", 1.0},
                                                    {"OT_PERIOD", march},
                                                    {"KOD_PART", 0}});
        }
        // The bolt's March starts from 10 pieces. The receipt of 4 below makes 14 and the issue of
        // 3 makes 11, the first two balances in both tests of later months.
        db().insert(QStringLiteral("OSTATKY"), {{"SKLAD", store},
                                                {"KOD_MAT", bolt},
                                                {"KOL_VO", 10.0},
                                                {"SUMMA", 50.0},
                                                {"OT_PERIOD", march},
                                                {"KOD_PART", 0}});
        db().insert(QStringLiteral("PRIHOD"), {{"NUM_DOK", QStringLiteral("П-1")},
                                               {"DATE_DOK", QDate(2024, 3, 6)},
                                               {"POLUCH", store},
                                               {"POST", QStringLiteral("210001")},
                                               {"KOD_MAT", bolt},
                                               {"KOL_VO", 4.0},
                                               {"SUMMA", 20.0},
                                               {"OT_PERIOD", march},
                                               {"KOD_PART", 0}});
        // This is the document the requisition call asks for, and also the second movement on the
        // bolt's card.
        db().insert(QStringLiteral("RASHOD"), {{"NUM_DOK", QStringLiteral("Т-1")},
                                               {"DATE_DOK", QDate(2024, 3, 12)},
                                               {"OTPR", store},
                                               {"POLUCH", shop},
                                               {"OTVET", store},
                                               {"KOD_MAT", bolt},
                                               {"KOL_VO", 3.0},
                                               {"SUMMA", 15.0},
                                               {"OT_PERIOD", march},
                                               {"KOD_PART", 0},
                                               {"NUM_DOK_POR", 1}});
        // The commit makes the rows visible to the storekeeper's separate connection and keeps
        // them through the rollbacks that end the later tests.
        db().commit();
    }

    // Closes the shared connection while database_ still exists.
    void cleanupTestCase() { session_.reset(); }

    void resultColumns_data() { addCalls(); }

    void resultColumns() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, columns);
        const QList<QVariantMap> rows = db().select(sql, params);
        // The column names are taken from the first row, so a result without rows could prove
        // nothing.
        QVERIFY(!rows.isEmpty());
        QStringList returned = rows.first().keys();
        // Both lists are sorted, so the order of the columns does not matter, but a missing, extra
        // or renamed one fails. This suits a caller that reads columns by name.
        returned.sort();
        columns.sort();
        QCOMPARE(returned, columns);
    }

    void noTableReadInFull_data() { addCalls(); }

    void noTableReadInFull() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // The counter is read before and after, and the difference is what counts, because the
        // session has already done other reads by now.
        const qint64 before = db().sequentialReads();
        // The call must return rows; otherwise a procedure that stopped early would pass with no
        // reads at all.
        QVERIFY(!db().select(sql, params).isEmpty());
        QCOMPARE(db().sequentialReads() - before, 0);
    }

    void runsWithOnlyTheRightToExecute_data() { addCalls(); }

    void runsWithOnlyTheRightToExecute() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // Takes the procedure's name out of the call. For "SELECT * FROM GET_KARTUCHMAT_MAT(?, ?,
        // ?, ?)" the fourth part between spaces is "GET_KARTUCHMAT_MAT(?,", and the part before
        // the bracket is the name. The SQL in addCalls must keep these single spaces.
        const QString procedure = sql.section(u' ', 3, 3).section(u'(', 0, 0);
        const QString user = QStringLiteral("KLADOVSHCHIK");
        // The right is granted through the test database and not through the new user's session,
        // and before that session is opened.
        database_->execute(
            {QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(procedure, user)});
        test::DatabaseSession storekeeper(database_->params(user));
        QVERIFY(!storekeeper.select(sql, params).isEmpty());
        try {
            // The counterpart of the successful call: the same user must be turned away from a
            // table directly. Without this, a user with wide rights would pass the test too.
            storekeeper.select(QStringLiteral("SELECT COUNT(*) FROM RASHOD"));
            QFAIL("the user reads RASHOD directly");
        } catch (const fb::Error& error) {
            // Comparing the exact code keeps an unrelated database error from counting as the
            // expected refusal.
            QCOMPARE(error.sqlcode(), -551);
        }
    }

    void cardOfAnUnknownMaterialHasItsOneRow() {
        // The code 10000000 is not among the seeded materials. The header procedure still gives
        // one row, with the warehouse filled in and the material's name null, while the movements
        // procedure gives none. A caller must therefore test the name for null and not count rows.
        const QList<QVariantMap> rows =
            db().select(QStringLiteral("SELECT * FROM GET_KARTUCHMAT_MAT(?, ?, ?, ?)"),
                        {march, marchEnd, QStringLiteral("10000000"), store});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("P_NAIM_SKLAD")).toString(),
                 QStringLiteral("Склад №1"));
        QVERIFY(rows.first().value(QStringLiteral("P_NAIM_MAT")).isNull());
        QVERIFY(db().select(QStringLiteral("SELECT * FROM GET_KARTUCHMAT_DV(?, ?, ?, ?)"),
                            {march, marchEnd, QStringLiteral("10000000"), store})
                    .isEmpty());
    }

    // A range that spans a month close counts the later month's brought-in
    // balance once: it is the same stock again.
    void rangeAcrossMonthsKeepsOneBalance() {
        const QDate april(2024, 4, 1);
        // April's balance of 11 equals what March leaves: 10 + 4 - 3. Т-2 must therefore end at 11
        // - 2 = 9; adding the balance again would give 11 + 11 - 2 = 20.
        db().insert(QStringLiteral("OSTATKY"), {{"SKLAD", store},
                                                {"KOD_MAT", bolt},
                                                {"KOL_VO", 11.0},
                                                {"SUMMA", 55.0},
                                                {"OT_PERIOD", april},
                                                {"KOD_PART", 0}});
        db().insert(QStringLiteral("RASHOD"), {{"NUM_DOK", QStringLiteral("Т-2")},
                                               {"DATE_DOK", QDate(2024, 4, 3)},
                                               {"OTPR", store},
                                               {"POLUCH", shop},
                                               {"OTVET", store},
                                               {"KOD_MAT", bolt},
                                               {"KOL_VO", 2.0},
                                               {"SUMMA", 10.0},
                                               {"OT_PERIOD", april},
                                               {"KOD_PART", 0}});
        // The same session reads its own uncommitted rows, so no commit is needed and the rollback
        // can remove them.
        const QList<QVariantMap> rows =
            db().select(QStringLiteral("SELECT * FROM GET_KARTUCHMAT_DV(?, ?, ?, ?)"),
                        {march, QDate(2024, 4, 30), bolt, store});
        QList<double> balances;
        for (const QVariantMap& row : rows)
            balances << row.value(QStringLiteral("P_KOL_VO")).toDouble();
        // The list is compared in order, so this checks the sequence of the movements as well as
        // the number of rows.
        QCOMPARE(balances, (QList<double>{14, 11, 9}));
        // Removes the April rows, which would otherwise change the starting balance of the next
        // test.
        db().rollback();
    }

    // A later month with balance rows of its own (by hand here, of two
    // parts) starts again from them as the books do; a month without any
    // goes on from the one before; a month whose rows had no movement
    // still sets where the next month starts.
    void laterMonthsStartFromTheirOwnBalances() {
        // The sum follows from the quantity at 5 a piece, the same ratio as in the March rows. The
        // part is a parameter so that one month can have several rows.
        const auto balance = [&](const QDate& month, int part, double quantity) {
            db().insert(QStringLiteral("OSTATKY"), {{"SKLAD", store},
                                                    {"KOD_MAT", bolt},
                                                    {"KOL_VO", quantity},
                                                    {"SUMMA", quantity * 5},
                                                    {"OT_PERIOD", month},
                                                    {"KOD_PART", part}});
        };
        // Number and period both come from the date: 3 April gives Т-04 in the period of 1 April.
        // The numbers differ from the seeded Т-1, and one issue a month keeps them apart.
        const auto issue = [&](const QDate& day, double quantity) {
            db().insert(QStringLiteral("RASHOD"),
                        {{"NUM_DOK", QStringLiteral("Т-") + day.toString(QStringLiteral("MM"))},
                         {"DATE_DOK", day},
                         {"OTPR", store},
                         {"POLUCH", shop},
                         {"OTVET", store},
                         {"KOD_MAT", bolt},
                         {"KOL_VO", quantity},
                         {"SUMMA", quantity * 5},
                         {"OT_PERIOD", QDate(day.year(), day.month(), 1)},
                         {"KOD_PART", 0}});
        };
        // Together the two parts make 20, on purpose not the 11 that March leaves. The April issue
        // of 2 then shows which start was used: 18 from the month's own rows, 9 if March were
        // carried on, 13 if the second part were missed.
        balance(QDate(2024, 4, 1), 0, 15);
        balance(QDate(2024, 4, 1), 1, 5);
        issue(QDate(2024, 4, 3), 2);
        // May has an issue but no balance rows, so it must go on from April's 18.
        issue(QDate(2024, 5, 5), 1);
        // June has a balance and no movement, so it adds no line to the result. Its effect appears
        // in July: 30 + 1 = 31, where going on from May's 17 would give 18.
        balance(QDate(2024, 6, 1), 0, 30);
        db().insert(QStringLiteral("PRIHOD"), {{"NUM_DOK", QStringLiteral("П-7")},
                                               {"DATE_DOK", QDate(2024, 7, 10)},
                                               {"POLUCH", store},
                                               {"POST", QStringLiteral("210001")},
                                               {"KOD_MAT", bolt},
                                               {"KOL_VO", 1.0},
                                               {"SUMMA", 5.0},
                                               {"OT_PERIOD", QDate(2024, 7, 1)},
                                               {"KOD_PART", 0}});
        const QList<QVariantMap> rows =
            db().select(QStringLiteral("SELECT * FROM GET_KARTUCHMAT_DV(?, ?, ?, ?)"),
                        {march, QDate(2024, 7, 31), bolt, store});
        QList<double> balances;
        for (const QVariantMap& row : rows)
            balances << row.value(QStringLiteral("P_KOL_VO")).toDouble();
        // March from its own 10: 14, 11; April from 20: 18; May on: 17;
        // July from June's 30: 31.
        QCOMPARE(balances, (QList<double>{14, 11, 18, 17, 31}));
        // Returns the data to the committed March rows.
        db().rollback();
    }
};

QTEST_MAIN(TestDocumentProcedures)
#include "test_document_procedures.moc"
