/*
 * Kills a receiving torvek process while it is replacing a station's stock and checks that the
 * database still holds its old rows and that a second receive completes the import. The test stops
 * the child at a known point: it locks one issue row through a connection of its own, watches the
 * server's monitoring tables until the child's delete statement is running, and then kills it. The
 * same connection serves the lock and the watching, but in separate transactions, so reading the
 * monitoring tables does not release the lock.
 */
#include "ExchangeStation.h"
#include "Holdings.h"
#include "TorvekProcess.h"

#include "MailServers.h"

#include "exchange/send/AutoSendMail.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace torvek;
using test::ExchangeStation;
using test::MailServers;
using test::TorvekProcess;

namespace {

// RDB$DATABASE has exactly one row, so the three counts come back as one line: 1|0|1 means one
// balance, no receipts and one issue.
const char* stockCounts = "SELECT (SELECT COUNT(*) FROM OSTATKY), (SELECT COUNT(*) FROM PRIHOD), "
                          "(SELECT COUNT(*) FROM RASHOD) FROM RDB$DATABASE";

// A select's first value, read in a transaction of its own so that the
// monitoring tables show the server as it is now.
qint64 firstValue(fb::Attachment& attachment, const QString& sql, const QVariantList& params) {
    fb::Transaction transaction(attachment);
    // Stays -1 when the select yields no row, which no count can be mistaken for.
    qint64 value = -1;
    {
        // The inner block closes the statement while its transaction is still open; the commit
        // follows.
        fb::Statement statement(transaction, sql);
        for (int i = 0; i < params.size(); ++i)
            statement.setValue(i, params.at(i));
        statement.execute();
        if (statement.fetch())
            value = statement.asInt(0);
    }
    transaction.commit();
    return value;
}

// Checks the condition first and then about every 50 ms, so one that already holds returns at
// once. The time is looked at only between checks, so a slow condition can overrun the limit.
// qWait keeps Qt's events running, which QProcess needs to follow its child.
bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

class ExchangeInterruptedTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(keys_.isValid());
        qputenv("TORVEK_KEY_FILE", QFile::encodeName(keys_.filePath("key/secret.key")));
        MailServers::clearMailbox();
    }

    // A receive killed with SIGKILL in the middle of loading a report
    // leaves the database as it was; the staged report loads at the next
    // receive.
    void killedImportLeavesTheDatabaseAsBefore() {
        ExchangeStation a(true, QStringLiteral("Склад А"));
        exchange::AutoSendMail(a.station()).run();
        QCOMPARE(a.messages().texts(), QStringList());

        // The database sits on a server because the child and the test's monitor are attached to
        // it at the same time.
        ExchangeStation b(false, QStringLiteral("Склад Б"), test::TestDatabase::Where::Server);
        const QDateTime period(b.session().periodStart, QTime(0, 0));
        // B starts with one balance and one issue of its own. They give the rollback something to
        // restore, and the issue, number 900002, is the row locked below.
        b.execute("INSERT INTO OSTATKY (IDNUM, SKLAD, KOD_MAT, KOL_VO, OT_PERIOD, KOD_PART) "
                  "VALUES (900001, ?, ?, 5, ?, 0)",
                  {"СКЛ1", "10010001", period});
        b.execute("INSERT INTO RASHOD (IDNUM, OTPR, POLUCH, KOD_MAT, KOL_VO, OT_PERIOD, KOD_PART) "
                  "VALUES (900002, ?, ?, ?, 2, ?, 0)",
                  {"СКЛ1", "ЦЕХ1", "10010001", period});
        const QString before = b.rows(stockCounts).value(0);
        QCOMPARE(before, QString("1|0|1"));
        const QStringList ostatkyBefore =
            b.rows("SELECT IDNUM, SKLAD, KOD_MAT, KOL_VO FROM OSTATKY");
        b.writeSettingsFile(true);
        b.disconnect();

        // Holding the issue row keeps the import waiting at the issues, after
        // the balances and receipts were already replaced.
        fb::Attachment monitor = fb::Attachment::attach(b.database().params());
        fb::Transaction lock(monitor);
        {
            // Setting the quantity to itself changes nothing but locks the row. The lock belongs
            // to the transaction, so it outlives this statement and lasts until lock.rollback().
            fb::Statement hold(lock, "UPDATE RASHOD SET KOL_VO = KOL_VO WHERE IDNUM = ?");
            hold.setValue(0, 900002);
            hold.execute();
        }
        QProcess receive;
        receive.setWorkingDirectory(b.stationFolder());
        receive.start(TorvekProcess::binary(),
                      {"exchange", "receive", "--ini", b.path("torvek.ini")});
        QVERIFY(receive.waitForStarted());
        // Looks for a running statement (state 1) of the child's own process id that names
        // DEL_ALL_RASHOD. While the row is locked that statement cannot finish, so the polling has
        // time to see it. Killing the child without this check could hit it before it had changed
        // anything, and the test would prove nothing.
        const bool waiting = waitFor(
            [&] {
                return firstValue(monitor,
                                  "SELECT COUNT(*) FROM MON$STATEMENTS s JOIN MON$ATTACHMENTS a "
                                  "ON a.MON$ATTACHMENT_ID = s.MON$ATTACHMENT_ID "
                                  "WHERE a.MON$REMOTE_PID = ? AND s.MON$STATE = 1 "
                                  "AND s.MON$SQL_TEXT CONTAINING 'DEL_ALL_RASHOD'",
                                  {receive.processId()}) > 0;
            },
            60000);
        QVERIFY2(waiting, receive.readAllStandardError().constData());
        ::kill(pid_t(receive.processId()), SIGKILL);
        QVERIFY(receive.waitForFinished());
        // Released only after the child has ended; any earlier and the import could go on past the
        // issues.
        lock.rollback();
        const qint64 child = receive.processId();
        QVERIFY(waitFor(
            [&] {
                return firstValue(monitor,
                                  "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?",
                                  {child}) == 0;
            },
            20000));

        b.reconnect();
        // The counts alone would miss balances swapped for the same number of others, so the
        // balance rows are compared too.
        QCOMPARE(b.rows(stockCounts).value(0), before);
        QCOMPARE(b.rows("SELECT IDNUM, SKLAD, KOD_MAT, KOL_VO FROM OSTATKY"), ostatkyBefore);
        QVERIFY(b.folderFiles("UpdDB").contains("0daylireport.zip"));
        QVERIFY(b.folderFiles("UpdDB").contains("0msg.txt"));
        b.disconnect();

        const TorvekProcess::Result again = TorvekProcess::run(
            b.stationFolder(), {"exchange", "receive", "--ini", b.path("torvek.ini")});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QVERIFY2(again.err.contains("Импорт данных завершен."), qPrintable(again.err));
        b.reconnect();
        QCOMPARE(b.folderFiles("UpdDB"), QStringList());
        // B's two seeded rows must be gone by now, since B has to match A's holdings.
        test::Holdings::compare(a, b);
        monitor.detach();
    }

private:
    QTemporaryDir keys_;
};

QTEST_GUILESS_MAIN(ExchangeInterruptedTest)
#include "test_exchange_interrupted.moc"
