// A period close whose workstation dies half-way (kill -9 while the next
// period's balances are being written) leaves nothing behind: the next period
// stays empty, the closed one unchanged, and the close can be run again. The
// workstation is a separate process. On the private server the close is held
// half-way by a row lock the test owns; embedded, where the dying process is
// the engine too, by a trigger that keeps it busy half-way.
#include "support/TestDatabase.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <functional>

using namespace torvek;

namespace {

const QDate may(2001, 5, 1);
const QDate june(2001, 6, 1);
const int materials = 600;
// The close writes material by material; at this one it waits for the gate.
const int gateMaterial = 300;

QString material(int number) {
    return QStringLiteral("1001%1").arg(number, 4, 10, QLatin1Char('0'));
}

} // namespace

class TestPeriodCloseKilled : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> server_;

    struct Connection {
        fb::Attachment attachment;
        fb::Transaction transaction;
        explicit Connection(const fb::ConnectParams& params)
            : attachment(fb::Attachment::attach(params)), transaction(attachment) {}
    };

    static QVariantList row(Connection& connection, const QString& sql,
                            const QVariantList& params = {}) {
        fb::Statement statement(connection.transaction, sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
        QVariantList values;
        if (statement.fetch())
            for (int i = 0; i < statement.columnCount(); ++i)
                values << statement.value(i);
        statement.close();
        return values;
    }

    // What a period holds, as a fresh transaction sees it.
    static QString periodState(test::TestDatabase& database, const QDate& period) {
        Connection reader(database.params());
        QStringList parts;
        for (const char* table : {"OSTATKY", "PRIHOD", "RASHOD"}) {
            const QVariantList figures =
                row(reader,
                    QStringLiteral("SELECT COUNT(*), SUM(KOL_VO), SUM(SUMMA), MAX(IDNUM) "
                                   "FROM %1 WHERE OT_PERIOD = ?")
                        .arg(QLatin1String(table)),
                    {period});
            parts << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(QLatin1String(table))
                         .arg(figures[0].toInt())
                         .arg(figures[1].toDouble(), 0, 'f', 3)
                         .arg(figures[2].toDouble(), 0, 'f', 2)
                         .arg(figures[3].toInt());
        }
        parts << QStringLiteral("runs %1").arg(
            row(reader, QStringLiteral("SELECT COUNT(*) FROM PERIOD_RUN")).value(0).toInt());
        reader.transaction.rollback();
        return parts.join(QStringLiteral(", "));
    }

    // Balances written by attachments other than `own` that are still open.
    static int insertsOfOthers(Connection& own) {
        own.transaction.commitRetaining();
        const QVariantList inserts =
            row(own, QStringLiteral(
                         "SELECT COALESCE(SUM(r.MON$RECORD_INSERTS), 0) FROM MON$ATTACHMENTS a "
                         "JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID "
                         "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                         "WHERE a.MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                         "AND t.MON$TABLE_NAME = 'OSTATKY'"));
        return inserts.value(0).toInt();
    }

    // Attachments the server still keeps for a process.
    static int attachmentsOf(Connection& own, qint64 pid) {
        own.transaction.commitRetaining();
        return row(own,
                   QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = ?"),
                   {static_cast<int>(pid)})
            .value(0)
            .toInt();
    }

    // May: every material at both warehouses, and movements of every tenth
    // of them; the trigger that holds the close at the gate material.
    static void seed(test::TestDatabase& database, const QStringList& gate) {
        QStringList statements{QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) "
                                              "VALUES ('000001', 'Склад №1', '001')"),
                               QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) "
                                              "VALUES ('000002', 'Склад №2', '001')")};
        statements << gate;
        statements << QStringLiteral(
                          "EXECUTE BLOCK AS DECLARE i INTEGER = 1; DECLARE m CHAR(8); BEGIN "
                          "WHILE (i <= %1) DO BEGIN "
                          "m = '1001' || LPAD(i, 4, '0'); "
                          "INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, "
                          "OT_PERIOD, KOD_PART) VALUES ('000001', :m, '1001', 1.5, :i, :i * 1.5, "
                          "'2001-05-01', 0); "
                          "INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, "
                          "OT_PERIOD, KOD_PART) VALUES ('000002', :m, '1001', 2, 3, 6, "
                          "'2001-05-01', MOD(:i, 2)); "
                          "IF (MOD(i, 10) = 0) THEN BEGIN "
                          "INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, KOL_VO, "
                          "SUMMA, CENA, COR_CH, OT_PERIOD, KOD_PART) VALUES ('П-1', '2001-05-03', "
                          "'000001', '000002', :m, 2, 3, 1.5, 6001, '2001-05-01', 0); "
                          "INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, KOD_MAT, "
                          "KOL_VO, SUMMA, CENA, COR_CH, OT_PERIOD, KOD_PART) VALUES ('Р-1', "
                          "'2001-05-09', '000002', '000001', '000002', :m, 1, 2, 2, 2001, "
                          "'2001-05-01', MOD(:i, 2)); END "
                          "i = i + 1; END END")
                          .arg(materials);
        database.execute(statements);
    }

    static QString emptyJune() {
        return QStringLiteral("OSTATKY 0 0.000 0.00 0, PRIHOD 0 0.000 0.00 0, "
                              "RASHOD 0 0.000 0.00 0, runs 0");
    }

    static QProcess* startClose(QProcess& worker, const fb::ConnectParams& params) {
        worker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        worker.start(QStringLiteral(TORVEK_PERIOD_CLOSE_WORKER),
                     {params.database, params.user, params.password, may.toString(Qt::ISODate)});
        return &worker;
    }

    // After the kill: June empty and May as it was.
    static void expectNothingLeft(test::TestDatabase& database, const QString& mayBefore) {
        QCOMPARE(periodState(database, june), emptyJune());
        QCOMPARE(periodState(database, may), mayBefore);
    }

    // Nothing is left over that would refuse or hold up the next close.
    static void expectCloseAgain(test::TestDatabase& database) {
        QProcess again;
        startClose(again, database.params());
        QVERIFY(again.waitForFinished(30000));
        QCOMPARE(again.readAll().split('\n').value(1).trimmed(), QByteArray("closed"));
        Connection reader(database.params());
        QCOMPARE(
            row(reader, QStringLiteral("SELECT COUNT(*) FROM OSTATKY WHERE OT_PERIOD = ?"), {june})
                .value(0)
                .toInt(),
            2 * materials);
        reader.transaction.rollback();
    }

private Q_SLOTS:
    void initTestCase() {
        server_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server, false, true});
        seed(*server_,
             {QStringLiteral("CREATE TABLE CLOSE_GATE (ID INTEGER NOT NULL PRIMARY KEY)"),
              QStringLiteral("INSERT INTO CLOSE_GATE (ID) VALUES (1)"),
              QStringLiteral("CREATE TRIGGER OSTATKY_CLOSE_GATE FOR OSTATKY BEFORE INSERT AS "
                             "BEGIN IF (NEW.OT_PERIOD = '2001-06-01' AND NEW.KOD_MAT = '%1') "
                             "THEN UPDATE CLOSE_GATE SET ID = ID WHERE ID = 1; END")
                  .arg(material(gateMaterial)),
              QStringLiteral("GRANT UPDATE, SELECT ON CLOSE_GATE TO TRIGGER OSTATKY_CLOSE_GATE")});
    }

    void cleanupTestCase() { server_.reset(); }

    void closeKilledHalfWayOnTheServer() {
        const QString mayBefore = periodState(*server_, may);
        QCOMPARE(periodState(*server_, june), emptyJune());

        // The gate: the test holds its row, so the close waits there with
        // half of June written.
        Connection gate(server_->params());
        row(gate, QStringLiteral("UPDATE CLOSE_GATE SET ID = ID WHERE ID = 1 RETURNING ID"));

        QProcess worker;
        startClose(worker, server_->params());
        QVERIFY(worker.waitForReadyRead(10000));
        QCOMPARE(worker.readLine().trimmed(), QByteArray("closing"));

        const qint64 pid = worker.processId();
        Connection monitor(server_->params());
        QCOMPARE(attachmentsOf(monitor, pid), 1);
        QDeadlineTimer halfWay(8000);
        int written = 0;
        while (!halfWay.hasExpired() && (written = insertsOfOthers(monitor)) < gateMaterial)
            QTest::qWait(50);
        QVERIFY2(written >= gateMaterial && written < 2 * materials,
                 qPrintable(QString::number(written)));
        QCOMPARE(worker.state(), QProcess::Running);

        ::kill(static_cast<pid_t>(pid), SIGKILL);
        QVERIFY(worker.waitForFinished(5000));
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);
        // The server finds the workstation gone once the close goes on.
        gate.transaction.rollback();
        QDeadlineTimer gone(30000);
        while (!gone.hasExpired() && attachmentsOf(monitor, pid) > 0)
            QTest::qWait(100);
        QCOMPARE(attachmentsOf(monitor, pid), 0);
        monitor.transaction.rollback();

        expectNothingLeft(*server_, mayBefore);
        expectCloseAgain(*server_);
    }

    // Embedded, the engine dies with the workstation; the next attachment
    // finds the close's transaction dead.
    void closeKilledHalfWayEmbedded() {
        test::TestDatabase embedded;
        seed(embedded,
             {QStringLiteral("CREATE TRIGGER OSTATKY_CLOSE_GATE FOR OSTATKY BEFORE INSERT AS "
                             "DECLARE UNTIL_TIME DATE; "
                             "BEGIN IF (NEW.OT_PERIOD = '2001-06-01' AND NEW.KOD_MAT = '%1') THEN "
                             "BEGIN UNTIL_TIME = DATEADD(60 SECOND TO CAST('NOW' AS DATE)); "
                             "WHILE (CAST('NOW' AS DATE) < UNTIL_TIME) DO UNTIL_TIME = UNTIL_TIME; "
                             "END END")
                  .arg(material(gateMaterial))});
        const QString mayBefore = periodState(embedded, may);

        QProcess worker;
        startClose(worker, embedded.params());
        QVERIFY(worker.waitForReadyRead(10000));
        QCOMPARE(worker.readLine().trimmed(), QByteArray("closing"));
        // Writing half of June takes milliseconds; the trigger then keeps the
        // close busy for a minute.
        QTest::qWait(2000);
        QCOMPARE(worker.state(), QProcess::Running);
        ::kill(static_cast<pid_t>(worker.processId()), SIGKILL);
        QVERIFY(worker.waitForFinished(5000));
        QCOMPARE(worker.exitStatus(), QProcess::CrashExit);

        expectNothingLeft(embedded, mayBefore);
        if (QTest::currentTestFailed())
            return;
        embedded.execute({QStringLiteral("DROP TRIGGER OSTATKY_CLOSE_GATE")});
        expectCloseAgain(embedded);
    }
};

QTEST_GUILESS_MAIN(TestPeriodCloseKilled)
#include "test_period_close_killed.moc"
