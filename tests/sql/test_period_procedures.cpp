// The month-end work the server does: the period close, the removal of empty
// balance rows, the deletion of one warehouse's rows of a period and the
// transfer to the off-balance account 30.
#include "DatabaseSession.h"
#include "support/TestDatabase.h"

#include "platform/fb/Error.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <future>
#include <tuple>

using namespace torvek;

namespace {

// Codes used by all the tests. The warehouses, the supplier, the shop and the person get their
// cards in initTestCase; the account 30 does not, as the transfer makes that card itself.
const QString store = QStringLiteral("000001");
const QString otherStore = QStringLiteral("000002");
const QString supplier = QStringLiteral("000003");
const QString shop = QStringLiteral("000004");
const QString person = QStringLiteral("000009");
const QString account30 = QStringLiteral("ЗАБ030");
// The first four digits of a material are its balance account, which the helpers write to BLS and
// expect back: 10010001 gives 1001.
const QString bolt = QStringLiteral("10010001");
const QString nut = QStringLiteral("10010002");
const QString paint = QStringLiteral("10010003");
const QString cable = QStringLiteral("10010004");
const QString oil = QStringLiteral("10010006");
// A trigger of the test database refuses its balance rows of November 2023.
const QString refused = QStringLiteral("10019999");

// Right only for the first day of a month: 1 February 2024 goes to 1 March and back to 29
// February, whereas a start in mid-month would end in the next one.
QDate monthEnd(QDate start) {
    return start.addMonths(1).addDays(-1);
}

// Six fixed decimals on both sides of a comparison hide the noise of doubles: 116 / 11 is
// 10.545455 whether the server or the test divided. A null reads as 0.000000.
QString number(const QVariant& value) {
    return QString::number(value.toDouble(), 'f', 6);
}

// A balance row as the tests compare it: warehouse, material, part, quantity,
// amount, price, balance account, rack, cell.
QString describeBalance(const QVariantMap& row) {
    return QStringList{row.value(QStringLiteral("SKLAD")).toString().trimmed(),
                       row.value(QStringLiteral("KOD_MAT")).toString().trimmed(),
                       row.value(QStringLiteral("KOD_PART")).toString(),
                       number(row.value(QStringLiteral("KOL_VO"))),
                       number(row.value(QStringLiteral("SUMMA"))),
                       number(row.value(QStringLiteral("CENA"))),
                       row.value(QStringLiteral("BLS")).toString().trimmed(),
                       row.value(QStringLiteral("PLACE_STELL")).toString().trimmed(),
                       row.value(QStringLiteral("PLACE_CELL")).toString().trimmed()}
        .join(u' ');
}

// The expected counterpart of describeBalance: the same nine fields in the same order, so a change
// to one needs the same change in the other. A missing rack or cell leaves an empty field on both
// sides.
QString balanceLine(const QString& sklad, const QString& mat, int part, double kolVo, double summa,
                    double cena, const QString& stell = {}, const QString& cell = {}) {
    return QStringList{sklad,         mat,           QString::number(part),
                       number(kolVo), number(summa), number(cena),
                       mat.left(4),   stell,         cell}
        .join(u' ');
}

} // namespace

// Each test writes a small stock with the helpers, commits, calls a procedure through SELECT and
// compares the rows it left. Commits are needed because other sessions and the read counters look
// at the same data, and they make rows outlive their test. The tests therefore keep to months
// where leftovers do not disturb each other, or delete what they wrote. A new test should choose
// its months with that in mind.
class TestPeriodProcedures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<test::DatabaseSession> session_;

    test::DatabaseSession& db() { return *session_; }

    // A further connection with its own transaction, for a second workstation closing at the same
    // time or for a user with fewer rights. The caller owns it and has to commit on it separately.
    std::unique_ptr<test::DatabaseSession>
    workstation(const QString& user = QStringLiteral("SYSDBA")) {
        return std::make_unique<test::DatabaseSession>(database_->params(user));
    }

    // Inserts a balance without committing and returns its key, the IDNUM that exists() and the
    // deletions use. Quantity and amount are variants so that a row can also be written with
    // nulls. No price is given.
    int balance(const QString& sklad, const QString& mat, QDate period, int part,
                const QVariant& kolVo, const QVariant& summa, const QString& stell = {},
                const QString& cell = {}) {
        QVariantMap row{{"SKLAD", sklad},      {"KOD_MAT", mat},   {"BLS", mat.left(4)},
                        {"OT_PERIOD", period}, {"KOD_PART", part}, {"KOL_VO", kolVo},
                        {"SUMMA", summa}};
        // Rack and cell are left out of the insert when empty, so the column keeps whatever the
        // database gives an unset value.
        if (!stell.isEmpty())
            row.insert(QStringLiteral("PLACE_STELL"), stell);
        if (!cell.isEmpty())
            row.insert(QStringLiteral("PLACE_CELL"), cell);
        return db().insert(QStringLiteral("OSTATKY"), row);
    }

    // The price follows from the figures, 60 / 5 = 12, so the quantity must not be zero. Returns
    // the key and does not commit.
    int receipt(const QString& poluch, const QString& post, const QString& mat, QDate period,
                int part, double kolVo, double summa) {
        return db().insert(QStringLiteral("PRIHOD"), {{"POLUCH", poluch},
                                                      {"POST", post},
                                                      {"KOD_MAT", mat},
                                                      {"OT_PERIOD", period},
                                                      {"KOD_PART", part},
                                                      {"NUM_DOK", "П-1"},
                                                      {"DATE_DOK", period},
                                                      {"KOL_VO", kolVo},
                                                      {"SUMMA", summa},
                                                      {"CENA", summa / kolVo},
                                                      {"COR_CH", 6001}});
    }

    // An issue dated nine days into the period, so 1 March becomes 10 March. Without an object it
    // is an ordinary issue; with one it is a write-off that the transfer to the account 30 picks
    // up. The fixed operation, accounting code and tax rate are there to be found again in the
    // transferred line. The quantity must not be zero.
    int issue(const QString& otpr, const QString& poluch, const QString& mat, QDate period,
              int part, double kolVo, double summa, const QVariant& object = {},
              const QString& numDok = QStringLiteral("Т-1"), int line = 1) {
        return db().insert(QStringLiteral("RASHOD"), {{"OTPR", otpr},
                                                      {"POLUCH", poluch},
                                                      {"OTVET", otpr},
                                                      {"KOD_MAT", mat},
                                                      {"OT_PERIOD", period},
                                                      {"KOD_PART", part},
                                                      {"NUM_DOK", numDok},
                                                      {"NUM_DOK_POR", line},
                                                      {"DATE_DOK", period.addDays(9)},
                                                      {"KOL_VO", kolVo},
                                                      {"KOL_VO_FIKTIV", kolVo},
                                                      {"SUMMA", summa},
                                                      {"CENA", summa / kolVo},
                                                      {"COR_CH", 2001},
                                                      {"OPER", 4},
                                                      {"KOD_A_UCHET", 17},
                                                      {"STAV_NDS", 20},
                                                      {"KOD_OBJECTS", object}});
    }

    // The procedures are called by SELECT and answer with a row holding STATUS. What they wrote
    // stays in the session's transaction until the caller commits.
    static int status(test::DatabaseSession& session, const QString& sql,
                      const QVariantList& params = {}) {
        return session.single(sql, params).value(QStringLiteral("STATUS")).toInt();
    }

    // Hands over the first and last day of the month and of the one after it: for 1 March 2024
    // these are 31 March, 1 April and 30 April. It takes the session as a parameter so that a
    // second workstation can close too, and it leaves the commit to the caller.
    static int closeMonth(test::DatabaseSession& session, QDate start) {
        const QDate next = start.addMonths(1);
        return status(session, QStringLiteral("SELECT * FROM END_OF_MONTH(?, ?, ?, ?)"),
                      {start, monthEnd(start), next, monthEnd(next)});
    }

    int closeMonth(QDate start) { return closeMonth(db(), start); }

    // The fixed order by warehouse, material and part is what lets a whole list be compared;
    // expected lists have to be written in that order.
    QStringList balancesOf(QDate period) {
        QStringList lines;
        for (const QVariantMap& row :
             db().select(QStringLiteral("SELECT * FROM OSTATKY WHERE OT_PERIOD = ? "
                                        "ORDER BY SKLAD, KOD_MAT, KOD_PART"),
                         {period}))
            lines << describeBalance(row);
        return lines;
    }

    // The query has to name its figure N.
    int count(const QString& sql, const QVariantList& params = {}) {
        return db().single(sql, params).value(QStringLiteral("N")).toInt();
    }

    // The close is recorded under the month it fills, so the close of March is looked up with
    // April, while the transfer is recorded under the month it works on.
    int periodRuns(const QString& operation, QDate period) {
        return count(QStringLiteral("SELECT COUNT(*) AS N FROM PERIOD_RUN "
                                    "WHERE OPERATION = ? AND OT_PERIOD = ?"),
                     {operation, period});
    }

    bool exists(const QString& table, int idnum) {
        return count(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE IDNUM = ?").arg(table),
                     {idnum}) == 1;
    }

    // Records this attachment has read so far, in table order from any
    // table of the workstation, and through an index from OSTATKY, PRIHOD
    // and RASHOD. The monitoring figures are fixed per transaction: the work
    // so far is committed first.
    struct Reads {
        qint64 inTableOrder = 0;
        QMap<QString, qint64> throughIndex;

        // Both readings are running totals of one attachment, so the difference is the work in
        // between. A table that the earlier reading does not list counts from 0.
        Reads operator-(const Reads& before) const {
            Reads made{inTableOrder - before.inTableOrder, throughIndex};
            for (auto it = made.throughIndex.begin(); it != made.throughIndex.end(); ++it)
                it.value() -= before.throughIndex.value(it.key());
            return made;
        }
    };

    Reads reads() {
        // Ends the transaction in which earlier figures may already have been fixed. It also makes
        // the caller's pending inserts permanent, so a test need not commit before its first
        // reading.
        db().commit();
        Reads made;
        // The system and monitoring tables are left out, since reading the figures touches them as
        // well and would spoil an expected zero.
        for (const QVariantMap& row : db().select(QStringLiteral(
                 "SELECT TRIM(t.MON$TABLE_NAME) AS NAME, r.MON$RECORD_SEQ_READS AS SEQ, "
                 "r.MON$RECORD_IDX_READS AS IDX "
                 "FROM MON$ATTACHMENTS a "
                 "JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID "
                 "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                 "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                 "AND t.MON$TABLE_NAME NOT STARTING WITH 'RDB$' "
                 "AND t.MON$TABLE_NAME NOT STARTING WITH 'MON$'"))) {
            const QString name = row.value(QStringLiteral("NAME")).toString();
            made.inTableOrder += row.value(QStringLiteral("SEQ")).toLongLong();
            if (name == u"OSTATKY" || name == u"PRIHOD" || name == u"RASHOD")
                made.throughIndex[name] = row.value(QStringLiteral("IDX")).toLongLong();
        }
        // Drops the snapshot of the figures, so that the work to be measured starts in a
        // transaction of its own.
        db().commit();
        return made;
    }

    // Kept out of the slots below, as Qt Test would otherwise run it as a test.
    void addEveryIndexedCall();

private Q_SLOTS:
    // Builds the database, adds the refusing trigger, and only then opens the session that the
    // helpers use.
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        // The trigger fires for one material in one month only, so closing October 2023 with that
        // material fails while the other tests never notice it. Raising an exception needs a usage
        // right in Firebird, hence the grant to the trigger.
        database_->execute(
            {QStringLiteral("CREATE EXCEPTION BALANCE_REFUSED 'balance refused'"),
             QStringLiteral("CREATE TRIGGER OSTATKY_REFUSED FOR OSTATKY BEFORE INSERT AS "
                            "BEGIN IF (NEW.KOD_MAT = '10019999' AND NEW.OT_PERIOD = '2023-11-01') "
                            "THEN EXCEPTION BALANCE_REFUSED; END"),
             QStringLiteral(
                 "GRANT USAGE ON EXCEPTION BALANCE_REFUSED TO TRIGGER OSTATKY_REFUSED")});
        session_ = workstation();
        // The third value goes to VID_POST: 001 for the two warehouses, 002 for the person, 003
        // for the supplier and the shop.
        for (const auto& [sklad, naim, kind] :
             {std::tuple{store, "Склад №1", "001"}, std::tuple{otherStore, "Склад №2", "001"},
              std::tuple{supplier, "ООО Поставщик", "003"}, std::tuple{shop, "Цех №4", "003"},
              std::tuple{person, "Иванов И.И.", "002"}})
            db().insert(QStringLiteral("KART_POST"), {{"SKLAD", sklad},
                                                      {"NAIM", QString::fromUtf8(naim)},
                                                      {"VID_POST", QString::fromLatin1(kind)}});
        // Committed so that the other workstations see the cards too.
        db().commit();
    }

    // The session closes before the database it is connected to is removed.
    void cleanupTestCase() {
        session_.reset();
        database_.reset();
    }

    // March 2024, part 0 unless stated; the store 000001 and the other store
    // 000002. Closing figures = brought in + received - issued:
    //   store bolt      10 / 100.00 (rack 3, cell 12) + 5 / 60.00 - 4 / 44.00
    //                   = 11 / 116.00, price 116 / 11 = 10.545454..., rack 3, cell 12
    //   store bolt p1   2 / 20.00, no movement     = 2 / 20.00, price 10.00
    //   store nut       received 8 / 16.00 and 2 / 4.00, issued 3 / 6.00
    //                   = 7 / 14.00, price 2.00, no rack (no balance row)
    //   store paint     5 / 50.00 - 5 / 50.00      = 0 / 0.00: not carried
    //   store cable     3 / 31.00 - 3 / 30.00      = 0 / 1.00: carried, price 0
    //   other bolt      1 / 10.00 - 3 / 30.00      = -2 / -20.00: carried, price 10.00
    //   other oil       received 0.3 / 3.00, issued 0.1 / 1.00 and 0.2 / 2.00
    //                   = about 5.6e-17 / 0.00: not carried
    //   other nut       received 1 / 2.00 from the store = 1 / 2.00, price 2.00
    // A February balance and a May issue of the store's bolt do not count.
    void monthClose() {
        const QDate march(2024, 3, 1);
        const QDate april(2024, 4, 1);
        balance(store, bolt, march, 0, 10.0, 100.0, QStringLiteral("3"), QStringLiteral("12"));
        receipt(store, supplier, bolt, march, 0, 5, 60);
        issue(store, shop, bolt, march, 0, 4, 44);
        balance(store, bolt, march, 1, 2.0, 20.0);
        receipt(store, supplier, nut, march, 0, 8, 16);
        receipt(store, supplier, nut, march, 0, 2, 4);
        issue(store, otherStore, nut, march, 0, 3, 6);
        balance(store, paint, march, 0, 5.0, 50.0, QStringLiteral("1"));
        issue(store, shop, paint, march, 0, 5, 50);
        balance(store, cable, march, 0, 3.0, 31.0);
        issue(store, shop, cable, march, 0, 3, 30);
        balance(otherStore, bolt, march, 0, 1.0, 10.0);
        issue(otherStore, shop, bolt, march, 0, 3, 30);
        receipt(otherStore, supplier, oil, march, 0, 0.3, 3);
        issue(otherStore, shop, oil, march, 0, 0.1, 1);
        issue(otherStore, shop, oil, march, 0, 0.2, 2);
        // The store issued 3 nuts to this warehouse, but only 1 is entered as received here. The
        // result is 1 and not 3 or 4, so the close takes receipts from their own rows and does not
        // infer them from issues.
        receipt(otherStore, store, nut, march, 0, 1, 2);
        balance(store, bolt, QDate(2024, 2, 1), 0, 99.0, 990.0);
        issue(store, shop, bolt, QDate(2024, 5, 1), 0, 100, 1000);
        db().commit();

        // Status 1 stands for a close that was carried out, -1 for one that was refused.
        QCOMPARE(closeMonth(march), 1);
        db().commit();
        // In the order of balancesOf. Paint and oil are absent because both their figures come to
        // nothing; cable keeps its rouble, and its price is 0 as there is no quantity to divide
        // by.
        const QStringList expected{
            balanceLine(store, bolt, 0, 11, 116, 116.0 / 11, QStringLiteral("3"),
                        QStringLiteral("12")),
            balanceLine(store, bolt, 1, 2, 20, 10),
            balanceLine(store, nut, 0, 7, 14, 2),
            balanceLine(store, cable, 0, 0, 1, 0),
            balanceLine(otherStore, bolt, 0, -2, -20, 10),
            balanceLine(otherStore, nut, 0, 1, 2, 2),
        };
        QCOMPARE(balancesOf(april), expected);
        QCOMPARE(periodRuns(QStringLiteral("END_OF_MONTH"), april), 1);

        // Closed once, the next period holds the balances: a second close is
        // refused and writes nothing.
        QCOMPARE(closeMonth(march), -1);
        db().commit();
        QCOMPARE(balancesOf(april), expected);
    }

    // The close from December fills January of the next year.
    void closeInDecember() {
        const QDate december(2024, 12, 1);
        balance(store, bolt, december, 0, 4.0, 40.0);
        receipt(store, supplier, bolt, december, 0, 1, 12);
        db().commit();
        // The four dates are written out, so the change of year does not depend on the date
        // arithmetic of closeMonth. 4 + 1 = 5 pieces and 40 + 12 = 52 give the price 52 / 5 =
        // 10.4.
        QCOMPARE(status(db(), QStringLiteral("SELECT * FROM END_OF_MONTH(?, ?, ?, ?)"),
                        {december, QDate(2024, 12, 31), QDate(2025, 1, 1), QDate(2025, 1, 31)}),
                 1);
        db().commit();
        QCOMPARE(balancesOf(QDate(2025, 1, 1)),
                 QStringList{balanceLine(store, bolt, 0, 5, 52, 10.4)});
    }

    void closeRefusedWhenTheNextPeriodHoldsData_data() {
        QTest::addColumn<QString>("table");
        QTest::newRow("a balance of another warehouse") << "OSTATKY";
        QTest::newRow("a receipt of another part") << "PRIHOD";
        QTest::newRow("an issue") << "RASHOD";
    }

    // Any row of the next period, of any warehouse or part, refuses the
    // close of the store's May; nothing is written.
    void closeRefusedWhenTheNextPeriodHoldsData() {
        QFETCH(QString, table);
        const QDate may(2024, 5, 1);
        const QDate june(2024, 6, 1);
        balance(store, nut, may, 0, 3.0, 6.0);
        // Only the chosen branch runs, so June holds exactly one row, and none of them concerns
        // the store's nuts that are to be closed.
        const int row = table == u"OSTATKY"  ? balance(otherStore, paint, june, 0, 1.0, 10.0)
                        : table == u"PRIHOD" ? receipt(otherStore, supplier, paint, june, 1, 1, 10)
                                             : issue(otherStore, shop, paint, june, 0, 1, 10);
        db().commit();

        QCOMPARE(closeMonth(may), -1);
        db().commit();
        // With OSTATKY the one balance in June is the row planted above; in the other cases there
        // must be none.
        QCOMPARE(
            count(QStringLiteral("SELECT COUNT(*) AS N FROM OSTATKY WHERE OT_PERIOD = ?"), {june}),
            table == u"OSTATKY" ? 1 : 0);
        QCOMPARE(periodRuns(QStringLiteral("END_OF_MONTH"), june), 0);

        // The next data row uses the same months. A June row left here would refuse its close for
        // the wrong reason.
        db().execute(QStringLiteral("DELETE FROM %1 WHERE IDNUM = ?").arg(table), {row});
        db().execute(QStringLiteral("DELETE FROM OSTATKY WHERE OT_PERIOD = ?"), {may});
        db().commit();
    }

    // A balance the database refuses in the middle of the close: the error
    // reaches the caller, and neither the balances written before it nor
    // the record of the run remain.
    void closeThatFailsWritesNothing() {
        const QDate october(2023, 10, 1);
        const QDate november(2023, 11, 1);
        // The bolt is a balance the database accepts. Beside the refused material it shows that an
        // acceptable row is not kept either.
        balance(store, bolt, october, 0, 1.0, 1.0);
        balance(store, refused, october, 0, 1.0, 1.0);
        db().commit();
        try {
            closeMonth(october);
            // Reached only when no error came; it ends the test as failed.
            QFAIL("the close went through");
        } catch (const fb::Error& error) {
            // The text belongs to the trigger's exception, so an error from some other cause does
            // not pass for the expected one.
            QVERIFY2(error.message().contains(QStringLiteral("balance refused")),
                     qPrintable(error.message()));
        }
        // A commit and not a rollback: the caller keeps everything the failed call left, so an
        // empty November shows that the server undid the call's work itself.
        db().commit();
        QCOMPARE(balancesOf(november), QStringList());
        QCOMPARE(periodRuns(QStringLiteral("END_OF_MONTH"), november), 0);
    }

    // If the first close is committed, the second finds the month filled and is refused; if it is
    // rolled back, the second does the work itself.
    void twoWorkstationsClose_data() {
        QTest::addColumn<bool>("firstCommits");
        QTest::addColumn<int>("secondStatus");
        QTest::newRow("the first one commits") << true << -1;
        QTest::newRow("the first one rolls back") << false << 1;
    }

    // Two workstations close the same month at once: the second one waits
    // for the first one's transaction, and the balances are carried once.
    void twoWorkstationsClose() {
        QFETCH(bool, firstCommits);
        QFETCH(int, secondStatus);
        // Each case has its own months, March into April or January into February, because the
        // first case leaves its balances behind.
        const QDate start(2023, firstCommits ? 3 : 1, 1);
        balance(store, bolt, start, 0, 2.0, 20.0);
        db().commit();

        auto first = workstation();
        // Closed but not committed: from here on the first workstation holds whatever the second
        // one has to wait for.
        QCOMPARE(closeMonth(*first, start), 1);
        // Written by the second thread and read by this one.
        std::atomic<bool> started = false;
        // The launch policy forces a thread of its own; a deferred call would not start before
        // get(). The session is opened, used and committed within that thread.
        auto second = std::async(std::launch::async, [&] {
            auto session = workstation();
            started = true;
            const int result = closeMonth(*session, start);
            session->commit();
            return result;
        });
        // Makes sure that the second session is connected, so that the time measured next is not
        // spent on connecting.
        QTRY_VERIFY(started.load());
        // Still running after 1.5 seconds means that it is waiting, since nothing else keeps a
        // close of one balance busy that long.
        QVERIFY(second.wait_for(std::chrono::milliseconds(1500)) == std::future_status::timeout);
        // Either way the first transaction ends here, which is what releases the second close.
        if (firstCommits)
            first->commit();
        else
            first->rollback();
        QVERIFY(second.wait_for(std::chrono::seconds(8)) == std::future_status::ready);
        // Besides the status, get() passes on an error thrown in the thread.
        QCOMPARE(second.get(), secondStatus);
        // The same 2 pieces in both cases. Had both closes been carried out, there would be a
        // second line.
        QCOMPARE(balancesOf(start.addMonths(1)),
                 QStringList{balanceLine(store, bolt, 0, 2, 20, 10)});
    }

    // The close reads each stock table once through its period index: of
    // the hundreds of rows before and after the period it reads none.
    void closeReadsOnlyThePeriod() {
        const QDate june(2023, 6, 1);
        // One hundred rows per table in May and again in August. July has to stay empty, as a row
        // in the month to be filled would refuse the close.
        for (const QDate other : {QDate(2023, 5, 1), QDate(2023, 8, 1)})
            for (int i = 0; i < 100; ++i) {
                // Four digits padded with zeros, so the codes run from 20010000 to 20010099 and
                // stay clear of the materials used below.
                const QString mat = QStringLiteral("2001%1").arg(i, 4, 10, QLatin1Char('0'));
                balance(store, mat, other, 0, 1.0, 1.0);
                receipt(store, supplier, mat, other, 0, 1, 1);
                issue(store, shop, mat, other, 0, 1, 1);
            }
        balance(store, bolt, june, 0, 5.0, 50.0);
        balance(store, nut, june, 1, 5.0, 10.0);
        balance(otherStore, bolt, june, 0, 1.0, 10.0);
        receipt(store, supplier, bolt, june, 0, 1, 10);
        receipt(otherStore, store, nut, june, 0, 1, 2);
        issue(store, otherStore, nut, june, 1, 1, 2);
        issue(store, shop, bolt, june, 0, 2, 20);

        // Taken after the inserts, so their own reads are not counted; the call also commits them.
        const Reads before = reads();
        QCOMPARE(closeMonth(june), 1);
        const Reads made = reads() - before;
        QCOMPARE(made.inTableOrder, 0);
        // Exactly the June rows written above: three balances, two receipts and two issues. A
        // higher figure would mean a second pass over a table or rows of other months.
        QCOMPARE(made.throughIndex.value(QStringLiteral("OSTATKY")), 3);
        QCOMPARE(made.throughIndex.value(QStringLiteral("PRIHOD")), 2);
        QCOMPARE(made.throughIndex.value(QStringLiteral("RASHOD")), 2);
        // Bolts: 5 + 1 - 2 = 4 and 50 + 10 - 20 = 40. Nuts of part 1: 5 - 1 = 4 and 10 - 2 = 8.
        // The parts are kept apart, and the nuts of the other store come from its receipt alone.
        QCOMPARE(balancesOf(QDate(2023, 7, 1)),
                 (QStringList{balanceLine(store, bolt, 0, 4, 40, 10),
                              balanceLine(store, nut, 1, 4, 8, 2),
                              balanceLine(otherStore, bolt, 0, 1, 10, 10),
                              balanceLine(otherStore, nut, 0, 1, 2, 2)}));
    }

    void zeroBalancesRemoved_data() {
        // Variants, so that a row can also hold nulls.
        QTest::addColumn<QVariant>("kolVo");
        QTest::addColumn<QVariant>("summa");
        QTest::addColumn<bool>("removed");
        QTest::newRow("nothing") << QVariant(0.0) << QVariant(0.0) << true;
        QTest::newRow("no figures at all") << QVariant() << QVariant() << true;
        QTest::newRow("noise below both bounds") << QVariant(0.0004) << QVariant(0.0049) << true;
        QTest::newRow("negative noise") << QVariant(-0.0004) << QVariant(-0.0049) << true;
        QTest::newRow("kopecks left") << QVariant(0.0) << QVariant(0.01) << false;
        // The bounds themselves are not noise: exactly 0.005 in the amount, or 0.0005 in the
        // quantity below, keeps the row.
        QTest::newRow("half a kopeck") << QVariant(0.0) << QVariant(0.005) << false;
        QTest::newRow("half a thousandth") << QVariant(0.0005) << QVariant(0.0) << false;
        QTest::newRow("a quantity without an amount") << QVariant(1.0) << QVariant(0.0) << false;
    }

    // Balance rows of zero quantity and zero amount go; a row that still
    // holds a thousandth or a kopeck stays.
    void zeroBalancesRemoved() {
        QFETCH(QVariant, kolVo);
        QFETCH(QVariant, summa);
        QFETCH(bool, removed);
        const int row = balance(store, bolt, QDate(2024, 9, 1), 0, kolVo, summa);
        db().commit();
        // The procedure takes no period and looks at the whole table. A zero balance that another
        // test left committed would turn an expected 0 into 1.
        QCOMPARE(status(db(), QStringLiteral("SELECT * FROM DEL_NULL_OSTATKY")), removed ? 1 : 0);
        db().commit();
        QCOMPARE(exists(QStringLiteral("OSTATKY"), row), !removed);
        // Clears away a row that was meant to stay; after a removal this finds nothing.
        db().execute(QStringLiteral("DELETE FROM OSTATKY WHERE IDNUM = ?"), {row});
        db().commit();
    }

    void periodDeletion_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QVariant>("sklad");
        QTest::addColumn<int>("expectedStatus");
        QTest::newRow("balances") << "DEL_OSTATKY" << QVariant(store) << 1;
        QTest::newRow("receipts") << "DEL_PRIHOD" << QVariant(store) << 1;
        QTest::newRow("issues with their mirrored receipts")
            << "DEL_RASHOD" << QVariant(store) << 1;
        // Without a warehouse the procedure reports 0 and every row must still be there, so a null
        // is not taken to mean all warehouses.
        QTest::newRow("no warehouse") << "DEL_RASHOD" << QVariant() << 0;
        QTest::newRow("an empty warehouse code") << "DEL_OSTATKY" << QVariant(QString()) << 0;
    }

    // The store's rows of July go, of every part; the other store's rows
    // of July, the store's rows of August and the mirrored receipt of the
    // other store's issue stay.
    void periodDeletion() {
        QFETCH(QString, procedure);
        QFETCH(QVariant, sklad);
        QFETCH(int, expectedStatus);
        const QDate july(2024, 7, 1);
        const QDate august(2024, 8, 1);
        // Clears both months, since the rows of the previous case are committed and would
        // otherwise pile up.
        for (const char* table : {"OSTATKY", "PRIHOD", "RASHOD"})
            db().execute(QStringLiteral("DELETE FROM %1 WHERE OT_PERIOD IN (?, ?)")
                             .arg(QString::fromLatin1(table)),
                         {july, august});

        // A row with the procedure that is expected to remove it; an empty name marks a row that
        // survives all of them.
        struct Row {
            QString table;
            int idnum;
            QString deletedBy;
        };
        // The positions matter: entries 9 and 10 are the two issues to the person and are
        // addressed by index below. A new entry placed before them shifts both.
        QList<Row> rows{
            {"OSTATKY", balance(store, bolt, july, 0, 1.0, 1.0), "DEL_OSTATKY"},
            {"OSTATKY", balance(store, nut, july, 1, 1.0, 1.0), "DEL_OSTATKY"},
            {"OSTATKY", balance(otherStore, bolt, july, 0, 1.0, 1.0), ""},
            {"OSTATKY", balance(store, bolt, august, 0, 1.0, 1.0), ""},
            {"PRIHOD", receipt(store, supplier, bolt, july, 0, 1, 1), "DEL_PRIHOD"},
            {"PRIHOD", receipt(store, supplier, nut, july, 1, 1, 1), "DEL_PRIHOD"},
            {"PRIHOD", receipt(otherStore, store, bolt, july, 0, 1, 1), ""},
            {"PRIHOD", receipt(store, supplier, bolt, august, 0, 1, 1), ""},
            {"RASHOD", issue(store, shop, bolt, july, 0, 1, 1), "DEL_RASHOD"},
            {"RASHOD", issue(store, person, nut, july, 1, 1, 1), "DEL_RASHOD"},
            {"RASHOD", issue(otherStore, person, bolt, july, 0, 1, 1), ""},
            {"RASHOD", issue(store, shop, bolt, august, 0, 1, 1), ""},
        };
        db().commit();
        // The two keys are copied into the list before the loop starts, so appending to rows
        // inside it does no harm.
        for (const int personIssue : {rows[9].idnum, rows[10].idnum}) {
            QCOMPARE(status(db(), QStringLiteral("SELECT STATUS FROM UPDATE_MIRROR_PRIHOD(?)"),
                            {personIssue}),
                     1);
            // The mirrored receipt is found by the key of its issue. That of the store's issue has
            // to go together with the issue, under DEL_RASHOD and not under DEL_PRIHOD; that of
            // the other store's issue stays.
            rows.append(
                {"PRIHOD",
                 db().single(QStringLiteral("SELECT IDNUM FROM PRIHOD WHERE IDNUM_RASHOD = ?"),
                             {personIssue})
                     .value(QStringLiteral("IDNUM"))
                     .toInt(),
                 personIssue == rows[9].idnum ? "DEL_RASHOD" : ""});
        }
        db().commit();

        QCOMPARE(status(db(), QStringLiteral("SELECT * FROM %1(?, ?, ?)").arg(procedure),
                        {july, monthEnd(july), sklad}),
                 expectedStatus);
        db().commit();
        // Existing has to be the opposite of expected to be deleted. With an expected status of 0
        // the right side is false for every row, so all of them must exist.
        for (const Row& row : rows)
            QVERIFY2(exists(row.table, row.idnum) !=
                         (expectedStatus == 1 && row.deletedBy == procedure),
                     qPrintable(QStringLiteral("%1 %2").arg(row.table).arg(row.idnum)));
    }

    // October 2024: the issues to write-off objects go onto the account 30,
    // one receipt line each, from every warehouse and part; an issue without
    // an object, one out of the account itself and one of November do not.
    void transferToTheOffBalanceAccount() {
        const QDate october(2024, 10, 1);
        const QDate november(2024, 11, 1);
        const QString toAccount = QStringLiteral("SELECT * FROM EXP_ZAB_CHET(?, ?, ?)");
        // The last input is the kind of transfer: 1 is carried out here, and 2 is refused at the
        // end of the test.
        const QVariantList inputs{october, monthEnd(october), 1};
        const int boltIssue =
            issue(store, shop, bolt, october, 0, 2, 20, QStringLiteral("001"), "Т-50", 1);
        const int nutIssue =
            issue(store, shop, nut, october, 0, 1, 2, QStringLiteral("002"), "Т-50", 2);
        issue(store, shop, paint, october, 0, 1, 10);
        issue(otherStore, shop, bolt, october, 1, 3, 30, QStringLiteral("001"), "Т-51");
        issue(account30, shop, bolt, october, 0, 1, 10, QStringLiteral("001"), "Т-52");
        issue(store, shop, bolt, november, 0, 1, 10, QStringLiteral("001"), "Т-60");
        // A line already on the account, but of November: replacing October's lines must not touch
        // it.
        const int novemberReceipt = receipt(account30, store, bolt, november, 0, 1, 10);
        db().commit();

        const QString onAccount =
            QStringLiteral("SELECT * FROM PRIHOD WHERE POLUCH = ? AND OT_PERIOD = ? "
                           "ORDER BY POST, NUM_DOK, NUM_DOK_POR");
        // Reads the account's October lines afresh at each call, so it can be compared after each
        // run.
        auto transferred = [&] {
            QStringList lines;
            for (const QVariantMap& row : db().select(onAccount, {account30, october}))
                lines << QStringList{row.value(QStringLiteral("POST")).toString(),
                                     row.value(QStringLiteral("KOD_MAT")).toString(),
                                     row.value(QStringLiteral("KOD_PART")).toString(),
                                     number(row.value(QStringLiteral("KOL_VO"))),
                                     number(row.value(QStringLiteral("SUMMA"))),
                                     row.value(QStringLiteral("NUM_DOK")).toString()}
                             .join(u' ');
            return lines;
        };
        const QStringList expected{
            QStringList{store, bolt, "0", number(2), number(20), "Т-50"}.join(u' '),
            QStringList{store, nut, "0", number(1), number(2), "Т-50"}.join(u' '),
            QStringList{otherStore, bolt, "1", number(3), number(30), "Т-51"}.join(u' '),
        };

        // The status is the number of lines written: three of the six issues qualify.
        QCOMPARE(status(db(), toAccount, inputs), 3);
        db().commit();
        QCOMPARE(transferred(), expected);
        // The first line by sender, document and line number is the copy of boltIssue, which is
        // why it is compared with that issue.
        const QVariantMap line = db().select(onAccount, {account30, october}).first();
        const QVariantMap source =
            db().single(QStringLiteral("SELECT * FROM RASHOD WHERE IDNUM = ?"), {boltIssue});
        // These columns go over unchanged. Sender and receiver are not among them, as the line's
        // receiver is the account and no longer the shop.
        for (const char* column :
             {"NUM_DOK", "DATE_DOK", "NUM_DOK_POR", "KOD_MAT", "KOL_VO", "KOL_VO_FIKTIV", "CENA",
              "SUMMA", "COR_CH", "OPER", "KOD_A_UCHET", "STAV_NDS", "OT_PERIOD", "KOD_PART"})
            QCOMPARE(line.value(QString::fromLatin1(column)).toString(),
                     source.value(QString::fromLatin1(column)).toString());
        // Nobody inserted this card, so the transfer has created it with its name and kind.
        const QVariantMap account = db().single(
            QStringLiteral("SELECT NAIM, VID_POST FROM KART_POST WHERE SKLAD = ?"), {account30});
        QCOMPARE(account.value(QStringLiteral("NAIM")).toString(),
                 QStringLiteral("Забалансовый счет 30"));
        QCOMPARE(account.value(QStringLiteral("VID_POST")).toString(), QStringLiteral("001"));

        // A second run replaces the first one's lines.
        const int firstKey = line.value(QStringLiteral("IDNUM")).toInt();
        QCOMPARE(status(db(), toAccount, inputs), 3);
        db().commit();
        QCOMPARE(transferred(), expected);
        QVERIFY(!exists(QStringLiteral("PRIHOD"), firstKey));

        // After a correction of the issues the account follows them.
        db().execute(QStringLiteral("DELETE FROM RASHOD WHERE IDNUM = ?"), {nutIssue});
        db().commit();
        // Two issues with an object are left, and the nut's line disappears from the account
        // although nobody deleted it there.
        QCOMPARE(status(db(), toAccount, inputs), 2);
        db().commit();
        QCOMPARE(transferred(), (QStringList{expected[0], expected[2]}));

        // Another kind is refused and changes nothing.
        QCOMPARE(status(db(), toAccount, {october, monthEnd(october), 2}), -1);
        db().commit();
        QCOMPARE(transferred(), (QStringList{expected[0], expected[2]}));

        QVERIFY(exists(QStringLiteral("PRIHOD"), novemberReceipt));
        // Several runs, one card: an existing card is not added again.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) AS N FROM KART_POST WHERE SKLAD = ?"),
                       {account30}),
                 1);
        // Three runs went through and one was refused, yet October has a single record, so a
        // repeated run does not add another.
        QCOMPARE(periodRuns(QStringLiteral("EXP_ZAB_CHET"), october), 1);
    }

    // A period without issues to objects: nothing written, 0 reported.
    void transferOfNothing() {
        // A year in which no other test writes anything.
        const QDate start(2031, 1, 1);
        QCOMPARE(status(db(), QStringLiteral("SELECT * FROM EXP_ZAB_CHET(?, ?, ?)"),
                        {start, monthEnd(start), 1}),
                 0);
        db().commit();
    }

    void readsThroughIndexes_data() { addEveryIndexedCall(); }

    // No call but the removal of empty balances, which looks at every
    // period, reads a table in full.
    void readsThroughIndexes() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const Reads before = reads();
        // Each call answers with one row even when there is nothing to do, so an empty period is
        // told by the status and not by an empty result.
        QCOMPARE(db().select(sql, params).size(), 1);
        // Counts all tables of the workstation together, so a full read of a card table would show
        // up here just as one of a stock table.
        QCOMPARE((reads() - before).inTableOrder, 0);
    }

    void runsWithOnlyTheRightToExecute_data() {
        addEveryIndexedCall();
        // Added here and not to the shared list, because it has no period to look up and would
        // fail the check for reads in table order.
        QTest::newRow("DEL_NULL_OSTATKY")
            << QStringLiteral("SELECT * FROM DEL_NULL_OSTATKY") << QVariantList{};
    }

    // The procedures hold their own rights: a user who may only run them
    // reads and writes the tables through them.
    void runsWithOnlyTheRightToExecute() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        // Cuts the name out of the call: the fourth word of SELECT * FROM END_OF_MONTH(?, ... is
        // END_OF_MONTH(?, and the part before the bracket is the name. This relies on single
        // spaces in the SQL text.
        const QString procedure = sql.section(u' ', 3, 3).section(u'(', 0, 0);
        const QString user = QStringLiteral("KLADOVSHCHIK");
        // The account 30 is made anew, by this user.
        db().execute(QStringLiteral("DELETE FROM KART_POST WHERE SKLAD = ?"), {account30});
        db().commit();
        // Granted before the user connects, and for this one procedure only.
        database_->execute(
            {QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(procedure, user)});
        auto storekeeper = workstation(user);
        QCOMPARE(storekeeper->select(sql, params).size(), 1);
        storekeeper->commit();
        // The counterpart that gives the test its meaning: if the user could read the table
        // directly, a successful call would say nothing about the procedure's own rights.
        try {
            storekeeper->select(QStringLiteral("SELECT COUNT(*) FROM OSTATKY"));
            QFAIL("the user reads OSTATKY directly");
        } catch (const fb::Error& error) {
            // SQLCODE -551 is Firebird's refusal for a missing right, so a failure of another kind
            // does not count.
            QCOMPARE(error.sqlcode(), -551);
        }
    }
};

// Calls on an empty period, so that they change nothing the other tests
// rely on.
void TestPeriodProcedures::addEveryIndexedCall() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    // January 2030 holds no stock, so the calls go through their searches without finding rows to
    // delete or carry over.
    const QDate start(2030, 1, 1);
    const QDate end = monthEnd(start);
    // Text and inputs are kept side by side, because the number of inputs has to match the
    // question marks in the call.
    const struct {
        const char* sql;
        QVariantList params;
    } calls[] = {
        {"SELECT * FROM END_OF_MONTH(?, ?, ?, ?)",
         {start, end, start.addMonths(1), monthEnd(start.addMonths(1))}},
        {"SELECT * FROM DEL_OSTATKY(?, ?, ?)", {start, end, store}},
        {"SELECT * FROM DEL_PRIHOD(?, ?, ?)", {start, end, store}},
        {"SELECT * FROM DEL_RASHOD(?, ?, ?)", {start, end, store}},
        {"SELECT * FROM EXP_ZAB_CHET(?, ?, ?)", {start, end, 1}},
    };
    // The SQL text doubles as the name of the data row, so a failure shows which call it was.
    for (const auto& call : calls)
        QTest::newRow(call.sql) << QString::fromLatin1(call.sql) << call.params;
}

QTEST_GUILESS_MAIN(TestPeriodProcedures)
#include "test_period_procedures.moc"
