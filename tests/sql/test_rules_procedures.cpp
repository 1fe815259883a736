// The server side of the row rules: the uniqueness checks run before a row
// is stored, the delete guards of the catalogues and the accountable-person
// test behind the mirrored receipt.
#include "DatabaseSession.h"
#include "support/TestDatabase.h"

#include "platform/fb/Error.h"

#include <QtTest>

#include <tuple>

using namespace torvek;

namespace {

// Balance periods are keyed by their first day. balanceRowExists derives the last day from it, so
// this must stay the first of a month; marchEnd is the same end written out for the calls listed
// in addEveryProcedureCall.
const QDate march(2024, 3, 1);
const QDate marchEnd(2024, 3, 31);
// Codes are text with significant leading zeros, so they are kept and bound as strings, not
// numbers.
const QString store = QStringLiteral("000001");
const QString bolt = QStringLiteral("10010001");
// A key no row has: the row being saved is new.
constexpr int newKey = 999999;

} // namespace

// Qt Test runs initTestCase once, then each test slot for every row of its matching _data slot,
// then cleanupTestCase. All tests share one database and one session, and after the setup they
// only run selects, apart from the grants in runsWithOnlyTheRightToExecute. The expected counts
// therefore come straight from the rows stored in initTestCase; adding or changing a row there can
// shift the numbers of several tests.
class TestRulesProcedures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Declared after database_ because members are destroyed in reverse order: the connection
    // closes before the database object goes.
    std::unique_ptr<test::DatabaseSession> session_;

    // Valid only between initTestCase and cleanupTestCase; outside them session_ is null.
    test::DatabaseSession& db() { return *session_; }

    // Turns a readable code into the IDNUM that the procedures take as the key of the row being
    // saved. The table and column names are pasted into the text because SQL parameters can stand
    // only for values; the code itself is bound. The code should match one row of the table.
    int keyOf(const QString& table, const QString& codeColumn, const QString& code) {
        return db()
            .single(QStringLiteral("SELECT IDNUM FROM %1 WHERE %2 = ?").arg(table, codeColumn),
                    {code})
            .value(QStringLiteral("IDNUM"))
            .toInt();
    }

    // The material is fixed to the bolt, and BLS is the first four characters of its code:
    // 10010001 gives 1001. Callers vary only the warehouse, the period and the part.
    int balanceRow(const QString& sklad, QDate period, int part) {
        return db().insert(QStringLiteral("OSTATKY"), {{"SKLAD", sklad},
                                                       {"KOD_MAT", bolt},
                                                       {"BLS", bolt.left(4)},
                                                       {"OT_PERIOD", period},
                                                       {"KOD_PART", part},
                                                       {"KOL_VO", 1.0},
                                                       {"SUMMA", 1.0}});
    }

    // Kept out of the private slots so that Qt Test does not run it as a test. Two _data slots
    // call it to fill their tables with the same calls.
    void addEveryProcedureCall();

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        session_ = std::make_unique<test::DatabaseSession>(database_->params());
        // The units, groups and countries are spread so that the delete guards have something to
        // count: unit 001 and group 101 are each used by two materials, country 643 by one. The
        // bolt's group 999 has no row in KART_GROUP and leaves the count for 101 at two.
        for (const auto& [kod, naim, edm, group, country] :
             {std::tuple{"10010001", "Болт М10", "001", "999", "643"},
              std::tuple{"10010002", "Гайка М10", "004", "101", ""},
              std::tuple{"10010003", "Шайба 10", "001", "101", ""}})
            db().insert(QStringLiteral("KART_MAT"), {{"KOD_MAT", kod},
                                                     {"NAIM", QString::fromUtf8(naim)},
                                                     {"KOD_EDM", edm},
                                                     {"BLS", QString::fromLatin1(kod).left(4)},
                                                     {"KG", group},
                                                     {"KOD_COUNTRY", country}});
        // The third field is the counterparty kind. Only 000002 has kind 002, the one
        // accountablePerson expects to be accepted, and kind 003 is held twice for the
        // VID_POST_BEFORE_DEL count. 000004 must stay out of the stock rows below, since tests
        // expect no reference to it.
        for (const auto& [sklad, naim, kind] :
             {std::tuple{"000001", "Склад №1", "001"}, std::tuple{"000002", "Иванов И.И.", "002"},
              std::tuple{"000003", "ООО Поставщик", "003"},
              std::tuple{"000004", "ООО Покупатель", "003"}})
            db().insert(QStringLiteral("KART_POST"),
                        {{"SKLAD", sklad}, {"NAIM", QString::fromUtf8(naim)}, {"VID_POST", kind}});
        // Most of these catalogues get one code that other rows use and one that none does, so a
        // guard is tried both with a count and with zero. Group 102, kind 004, country 112 and
        // object 002 are the unused ones. Units and kind 001 are not inserted here, though the
        // tests look them up, so the new database has to hold them already.
        db().insert(QStringLiteral("KART_GROUP"), {{"NRG", "101"}, {"NAIM", "Метизы"}});
        db().insert(QStringLiteral("KART_GROUP"), {{"NRG", "102"}, {"NAIM", "Ткани"}});
        db().insert(QStringLiteral("KART_VID_POST"), {{"KOD", "004"}, {"NAIM", "Банки"}});
        db().insert(QStringLiteral("KART_COUNTRY"), {{"KOD", "643"}, {"NAIM", "Россия"}});
        db().insert(QStringLiteral("KART_COUNTRY"), {{"KOD", "112"}, {"NAIM", "Беларусь"}});
        db().insert(QStringLiteral("KART_OBJECTS"), {{"KOD", "001"}, {"NAIM", "Цех 1"}});
        db().insert(QStringLiteral("KART_OBJECTS"), {{"KOD", "002"}, {"NAIM", "Цех 2"}});

        // The bolt: a balance at the store, a receipt from the supplier, an
        // issue to the accountable person with a write-off object.
        balanceRow(store, march, 0);
        db().insert(QStringLiteral("PRIHOD"), {{"POLUCH", store},
                                               {"POST", "000003"},
                                               {"KOD_MAT", bolt},
                                               {"OT_PERIOD", march},
                                               {"KOD_PART", 0},
                                               {"NUM_DOK", "П-1"},
                                               {"DATE_DOK", QDate(2024, 3, 5)},
                                               {"KOL_VO", 1.0},
                                               {"SUMMA", 1.0}});
        // The store is both sender (OTPR) and responsible (OTVET) on this single row, which makes
        // it count twice in POST_BEFORE_DEL.
        db().insert(QStringLiteral("RASHOD"), {{"OTPR", store},
                                               {"POLUCH", "000002"},
                                               {"OTVET", store},
                                               {"KOD_MAT", bolt},
                                               {"OT_PERIOD", march},
                                               {"KOD_PART", 0},
                                               {"NUM_DOK", "Т-1"},
                                               {"DATE_DOK", QDate(2024, 3, 6)},
                                               {"KOL_VO", 1.0},
                                               {"SUMMA", 1.0},
                                               {"KOD_OBJECTS", "001"}});
        // Another connection, such as the storekeeper's in runsWithOnlyTheRightToExecute, can see
        // these rows only once they are committed.
        db().commit();
    }

    // The session is released first, while the database it is connected to still exists.
    void cleanupTestCase() {
        session_.reset();
        database_.reset();
    }

    // Crosses seven catalogues with six situations, giving 42 rows. Each catalogue supplies two
    // stored rows: one plays the row being saved, the other the row it collides with.
    void catalogueRowExists_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("codeColumn");
        QTest::addColumn<QString>("savedRow"); // the code of the row being saved; empty: new
        QTest::addColumn<QString>("naim");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("numKod");
        QTest::addColumn<int>("numNaim"); // -1: not returned
        const struct {
            const char* procedure;
            const char* table;
            const char* codeColumn;
            const char* code; // a stored row
            const char* naim; // its name
            const char* otherCode;
            const char* otherNaim;
            // True when the procedure also counts equal names and returns NUM_NAIM; the material
            // and counterparty checks return only the code count.
            bool names;
        } catalogues[] = {
            {"CHECK_MAT_EXIST", "KART_MAT", "KOD_MAT", "10010001", "Болт М10", "10010002",
             "Гайка М10", false},
            {"CHECK_POST_EXIST", "KART_POST", "SKLAD", "000001", "Склад №1", "000003",
             "ООО Поставщик", false},
            {"CHECK_EDM_EXIST", "KART_EDM", "KOD", "001", "ШТ", "004", "КГ", true},
            {"CHECK_GROUP_EXIST", "KART_GROUP", "NRG", "101", "Метизы", "102", "Ткани", true},
            {"CHECK_VID_POST_EXIST", "KART_VID_POST", "KOD", "004", "Банки", "001", "Склады", true},
            {"CHECK_OBJECTS_EXIST", "KART_OBJECTS", "KOD", "001", "Цех 1", "002", "Цех 2", true},
            {"CHECK_COUNTRY_EXIST", "KART_COUNTRY", "KOD", "643", "Россия", "112", "Беларусь",
             true},
        };
        for (const auto& c : catalogues) {
            // Expected NUM_NAIM when no other row has the name, and below it when one does. Both
            // become -1 for a procedure without that column, so the six situations can be written
            // once for both sorts of procedure.
            const int noName = c.names ? 0 : -1;
            const int sameName = c.names ? 1 : -1;
            const auto row = [&](const char* name, const char* saved, const char* naim,
                                 const char* kod, int numKod, int numNaim) {
                QTest::addRow("%s: %s", c.procedure, name)
                    << c.procedure << c.table << c.codeColumn << saved << QString::fromUtf8(naim)
                    << kod << numKod << numNaim;
            };
            // The codes 997 and 998 and the name used for new rows must not be stored in any of
            // the catalogues, or the zero counts below would no longer hold.
            row("new row, a stored code", "", "Новое", c.code, 1, noName);
            row("new row, a stored name", "", c.naim, "997", 0, sameName);
            row("new row, new code and name", "", "Новое", "998", 0, noName);
            // The row's own code and name are stored, yet both counts must be zero: the check has
            // to leave out the row whose key it is given, or saving an unchanged row would be
            // refused.
            row("the row itself unchanged", c.code, c.naim, c.code, 0, noName);
            // For CHECK_GROUP_EXIST this saves row 101 under its own name with code 102: one other
            // row has the code, none has the name, so 1 and 0 are expected.
            row("the row takes another row's code", c.code, c.naim, c.otherCode, 1, noName);
            row("the row takes another row's name", c.code, c.otherNaim, c.code, 0, sameName);
        }
    }

    // Rows other than the one being saved with the same code or name.
    void catalogueRowExists() {
        QFETCH(QString, procedure);
        QFETCH(QString, table);
        QFETCH(QString, codeColumn);
        QFETCH(QString, savedRow);
        QFETCH(QString, naim);
        QFETCH(QString, kod);
        QFETCH(int, numKod);
        QFETCH(int, numNaim);
        // An empty savedRow means an insert, and newKey matches no stored row, so nothing is left
        // out of the count. Otherwise the key of the stored row is looked up, as for an edit.
        const int idnum = savedRow.isEmpty() ? newKey : keyOf(table, codeColumn, savedRow);
        const QVariantMap row = db().single(
            QStringLiteral("SELECT * FROM %1(?, ?, ?)").arg(procedure), {idnum, naim, kod});
        QCOMPARE(row.value(QStringLiteral("NUM_KOD")).toInt(), numKod);
        // The presence of the column is checked separately because a missing key in the map reads
        // as 0 through toInt, which could not be told from a real count of zero.
        QCOMPARE(row.contains(QStringLiteral("NUM_NAIM")), numNaim >= 0);
        if (numNaim >= 0)
            QCOMPARE(row.value(QStringLiteral("NUM_NAIM")).toInt(), numNaim);
    }

    // The first row repeats the stored balance under a new key and is counted; the second passes
    // the stored key, so the row is not counted against itself. The other three each change one
    // part of the key and must find nothing.
    void balanceRowExists_data() {
        QTest::addColumn<QString>("sklad");
        QTest::addColumn<QDate>("period");
        QTest::addColumn<int>("part");
        QTest::addColumn<bool>("savedRow");
        QTest::addColumn<int>("numKod");
        QTest::newRow("a second row of the material") << store << march << 0 << false << 1;
        QTest::newRow("the row itself") << store << march << 0 << true << 0;
        QTest::newRow("another part") << store << march << 1 << false << 0;
        QTest::newRow("another period") << store << QDate(2024, 4, 1) << 0 << false << 0;
        QTest::newRow("another warehouse") << "000004" << march << 0 << false << 0;
    }

    // One balance row per warehouse, material, period and part.
    void balanceRowExists() {
        QFETCH(QString, sklad);
        QFETCH(QDate, period);
        QFETCH(int, part);
        QFETCH(bool, savedRow);
        QFETCH(int, numKod);
        // Looking up by warehouse alone works because the setup stores a single balance row for
        // this store. A second one would make the key ambiguous.
        const int stored = keyOf(QStringLiteral("OSTATKY"), QStringLiteral("SKLAD"), store);
        // The procedure takes the period as a first and last day: 2024-03-01 plus one month is
        // 2024-04-01, less one day is 2024-03-31. This also gives the right end for months of
        // other lengths.
        const QDate periodEnd = period.addMonths(1).addDays(-1);
        const QVariantMap row =
            db().single(QStringLiteral("SELECT NUM_KOD FROM CHECK_OSTATKY_EXIST(?, ?, ?, ?, ?, ?)"),
                        {period, periodEnd, savedRow ? stored : newKey, bolt, sklad, part});
        QCOMPARE(row.value(QStringLiteral("NUM_KOD")).toInt(), numKod);
    }

    // The counts are of references, not distinct rows. Store 000001 gives 4 from three rows: one
    // on the balance, one as recipient of the receipt and two on the issue, where it is both
    // sender and responsible. The text in the last field goes only into the row name.
    void deleteGuard_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<int>("numKod");
        const struct {
            const char* procedure;
            const char* kod;
            int numKod;
            const char* why;
        } cases[] = {
            {"MAT_BEFORE_DEL", "10010001", 3, "on a balance, a receipt and an issue"},
            {"MAT_BEFORE_DEL", "10010002", 0, "on no stock row"},
            {"POST_BEFORE_DEL", "000001", 4,
             "warehouse of a balance, recipient of a receipt, sender and responsible of an issue"},
            {"POST_BEFORE_DEL", "000002", 1, "recipient of an issue"},
            {"POST_BEFORE_DEL", "000003", 1, "supplier of a receipt"},
            {"POST_BEFORE_DEL", "000004", 0, "on no stock row"},
            {"EDM_BEFORE_DEL", "001", 2, "unit of two materials"},
            {"EDM_BEFORE_DEL", "010", 0, "unit of no material"},
            {"GROUP_BEFORE_DEL", "101", 2, "group of two materials"},
            {"GROUP_BEFORE_DEL", "102", 0, "group of no material"},
            {"VID_POST_BEFORE_DEL", "003", 2, "kind of two counterparties"},
            {"VID_POST_BEFORE_DEL", "004", 0, "kind of no counterparty"},
            {"OBJECTS_BEFORE_DEL", "001", 1, "written off by an issue"},
            {"OBJECTS_BEFORE_DEL", "002", 0, "on no issue"},
            {"COUNTRY_BEFORE_DEL", "643", 1, "country of a material"},
            {"COUNTRY_BEFORE_DEL", "112", 0, "country of no material"},
        };
        for (const auto& c : cases)
            QTest::addRow("%s %s: %s", c.procedure, c.kod, c.why)
                << c.procedure << c.kod << c.numKod;
    }

    // The rows that still refer to the code.
    void deleteGuard() {
        QFETCH(QString, procedure);
        QFETCH(QString, kod);
        QFETCH(int, numKod);
        const QVariantMap row =
            db().single(QStringLiteral("SELECT * FROM %1(?)").arg(procedure), {kod});
        QCOMPARE(row.value(QStringLiteral("NUM_KOD")).toInt(), numKod);
    }

    // Only a counterparty of kind 002 gives T. A code that is not in the catalogue must still give
    // F rather than an empty result.
    void accountablePerson_data() {
        QTest::addColumn<QString>("poluch");
        QTest::addColumn<QString>("status");
        QTest::newRow("accountable person") << "000002"
                                            << "T";
        QTest::newRow("warehouse") << "000001"
                                   << "F";
        QTest::newRow("supplier") << "000003"
                                  << "F";
        QTest::newRow("no such counterparty") << "999999"
                                              << "F";
    }

    void accountablePerson() {
        QFETCH(QString, poluch);
        QFETCH(QString, status);
        QCOMPARE(db().single(QStringLiteral("SELECT STATUS FROM CHECK_PODOTCH(?)"), {poluch})
                     .value(QStringLiteral("STATUS"))
                     .toString(),
                 status);
    }

    void everyProcedure_data() { addEveryProcedureCall(); }

    // No check reads a table in full.
    void everyProcedure() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // The counter is read before and after, so reads made by earlier tests on the shared
        // session do not matter. The select must come between the two readings, and it must return
        // exactly one row.
        const qint64 before = db().sequentialReads();
        QCOMPARE(db().select(sql, params).size(), 1);
        QCOMPARE(db().sequentialReads() - before, 0);
    }

    void runsWithOnlyTheRightToExecute_data() { addEveryProcedureCall(); }

    // The procedures hold their own rights on the tables they read.
    void runsWithOnlyTheRightToExecute() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // Takes the fourth space-separated word and cuts it at the bracket: "SELECT * FROM
        // CHECK_MAT_EXIST(?, ?, ?)" gives "CHECK_MAT_EXIST(?," and then CHECK_MAT_EXIST. Every
        // call in addEveryProcedureCall must keep this form, or the grant would name the wrong
        // object.
        const QString procedure = sql.section(u' ', 3, 3).section(u'(', 0, 0);
        const QString user = QStringLiteral("KLADOVSHCHIK");
        // Granted through database_, not the storekeeper's session, and before that session runs
        // the procedure. Nothing here revokes it, so the rights add up over the rows, but they
        // stay limited to executing procedures.
        database_->execute(
            {QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(procedure, user)});
        // A separate connection under the restricted user; db() has its own and would not show
        // what this user may do.
        test::DatabaseSession storekeeper(database_->params(user));
        QCOMPARE(storekeeper.select(sql, params).size(), 1);
        // The counterpart of the call above: it succeeding proves something only if the same user
        // cannot read a table directly. If this select goes through, QFAIL ends the test.
        try {
            storekeeper.select(QStringLiteral("SELECT COUNT(*) FROM KART_MAT"));
            QFAIL("the user reads KART_MAT directly");
        } catch (const fb::Error& error) {
            // Firebird reports a missing privilege as SQLCODE -551. Comparing the code keeps some
            // other database error from passing as a refusal.
            QCOMPARE(error.sqlcode(), -551);
        }
    }
};

// One call for each of the sixteen procedures. A procedure added to the rules needs a line here to
// be covered by both the read test and the rights test.
void TestRulesProcedures::addEveryProcedureCall() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    // Shared by the five catalogue checks that take key, name and code in this order and for which
    // code 001 will do.
    const QVariantList catalogueRow{newKey, QStringLiteral("Новое"), QStringLiteral("001")};
    // The values are bound by position, so each list must have as many entries as its text has
    // question marks, in the procedure's own order.
    const struct {
        const char* sql;
        QVariantList params;
    } calls[] = {
        {"SELECT * FROM CHECK_OSTATKY_EXIST(?, ?, ?, ?, ?, ?)",
         {march, marchEnd, newKey, bolt, store, 0}},
        {"SELECT * FROM CHECK_MAT_EXIST(?, ?, ?)", {newKey, QStringLiteral("Новое"), bolt}},
        {"SELECT * FROM CHECK_POST_EXIST(?, ?, ?)", {newKey, QStringLiteral("Новое"), store}},
        {"SELECT * FROM CHECK_EDM_EXIST(?, ?, ?)", catalogueRow},
        {"SELECT * FROM CHECK_GROUP_EXIST(?, ?, ?)", catalogueRow},
        {"SELECT * FROM CHECK_VID_POST_EXIST(?, ?, ?)", catalogueRow},
        {"SELECT * FROM CHECK_OBJECTS_EXIST(?, ?, ?)", catalogueRow},
        {"SELECT * FROM CHECK_COUNTRY_EXIST(?, ?, ?)", catalogueRow},
        {"SELECT * FROM MAT_BEFORE_DEL(?)", {bolt}},
        {"SELECT * FROM POST_BEFORE_DEL(?)", {store}},
        {"SELECT * FROM EDM_BEFORE_DEL(?)", {QStringLiteral("001")}},
        {"SELECT * FROM GROUP_BEFORE_DEL(?)", {QStringLiteral("101")}},
        {"SELECT * FROM VID_POST_BEFORE_DEL(?)", {QStringLiteral("001")}},
        {"SELECT * FROM OBJECTS_BEFORE_DEL(?)", {QStringLiteral("001")}},
        {"SELECT * FROM COUNTRY_BEFORE_DEL(?)", {QStringLiteral("643")}},
        {"SELECT * FROM CHECK_PODOTCH(?)", {QStringLiteral("000002")}},
    };
    // The SQL text doubles as the row name, so a failure shows which procedure it concerns.
    for (const auto& call : calls)
        QTest::newRow(call.sql) << QString::fromLatin1(call.sql) << call.params;
}

// Supplies main with a QCoreApplication, so the test needs no display. The moc file is included
// after it because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestRulesProcedures)
#include "test_rules_procedures.moc"
