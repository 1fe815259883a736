// `torvek db upgrade` killed (kill -9) while a step waits for a row another
// workstation holds, then run again: the steps done before stay done and are
// not run twice, the interrupted one is done whole, and the database ends as
// a new one is, with every row it had.
#include "support/SchemaMetadata.h"
#include "support/ScriptsCopy.h"
#include "support/TableContents.h"
#include "support/TestDatabase.h"

#include "data/schema/SchemaVersion.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QtTest>

using namespace torvek;

namespace {

// Sorted after the first step of version 2 and before the others: the
// upgrade waits here for the row the test holds.
const char* probeStep = "upgrade/2/11-zz-wait-for-row.sql";

// Another attachment's statement on KART_EDM is running (waiting).
bool upgradeWaits(const test::TestDatabase& database) {
    return database
               .value(QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS "
                                     "WHERE MON$STATE = 1 AND MON$ATTACHMENT_ID <> "
                                     "CURRENT_CONNECTION AND MON$SQL_TEXT CONTAINING "
                                     "'KART_EDM'"))
               .toInt() > 0;
}

} // namespace

class TestSchemaUpgradeKilled : public QObject {
    Q_OBJECT

    QProcess* upgrade(const QString& program, const test::TestDatabase& database) {
        auto* process = new QProcess(this);
        process->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ISC_PASSWORD"), test::TestDatabase::serverPassword());
        process->setProcessEnvironment(environment);
        process->start(program, {QStringLiteral("db"), QStringLiteral("upgrade"), database.path(),
                                 QStringLiteral("--server"),
                                 QString(test::TestDatabase::serverHost()).replace(u'/', u':'),
                                 QStringLiteral("--user"), QStringLiteral("SYSDBA")});
        return process;
    }

private Q_SLOTS:
    void killedUpgradeRunAgainFinishes() {
        test::TestDatabase database(
            test::TestDatabase::Options{.where = test::TestDatabase::Where::Server, .release = 1});
        const fb::ConnectParams params = database.params();
        const auto columns = test::TableContents::columns(params);
        const auto before = test::TableContents::fingerprints(params, columns);

        test::ScriptsCopy scripts;
        // The probe changes nothing, not even the row's audit stamp.
        scripts.write(QString::fromLatin1(probeStep),
                      "SET TERM ^ ;\n"
                      "EXECUTE BLOCK AS\n"
                      "BEGIN\n"
                      "  RDB$SET_CONTEXT('USER_TRANSACTION', 'KEEP_AUDIT_STAMP', '1');\n"
                      "  UPDATE KART_EDM SET NAIM = NAIM WHERE KOD = '001';\n"
                      "END^\n"
                      "SET TERM ; ^\n");
        const QString program = scripts.installProgram();

        // Another workstation holds the row the probe step updates.
        fb::Attachment holder = fb::Attachment::attach(params);
        auto holding = std::make_unique<fb::Transaction>(holder);
        {
            fb::Statement hold(*holding,
                               QStringLiteral("UPDATE KART_EDM SET NAIM = NAIM WHERE KOD = '001'"));
            hold.execute();
        }

        QProcess* first = upgrade(program, database);
        QVERIFY(first->waitForStarted());
        QDeadlineTimer deadline(30000);
        while (!upgradeWaits(database) && !deadline.hasExpired() &&
               first->state() == QProcess::Running)
            first->waitForReadyRead(50);
        const QString output = QString::fromLocal8Bit(first->readAll());
        QVERIFY2(first->state() == QProcess::Running, qPrintable(output));
        QVERIFY2(upgradeWaits(database), qPrintable(output));
        first->kill();
        QVERIFY(first->waitForFinished(10000));
        QCOMPARE(first->exitStatus(), QProcess::CrashExit);
        holding.reset();
        holder.detach();

        // Half way: the first step done and recorded, the version still the old one.
        QCOMPARE(database.value(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_STEPS")).toInt(), 1);
        QCOMPARE(database.schemaVersion(), 1);

        QProcess* second = upgrade(program, database);
        QVERIFY(second->waitForFinished(120000));
        const QString log = QString::fromLocal8Bit(second->readAll());
        QVERIFY2(second->exitStatus() == QProcess::NormalExit && second->exitCode() == 0,
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("upgrade/2/11-schema-version.sql: сделано раньше")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("\n") + QString::fromLatin1(probeStep) + u'\n'),
                 qPrintable(log));

        QCOMPARE(database.value(QStringLiteral("SELECT VERSION FROM SCHEMA_VERSION")).toInt(),
                 data::SchemaVersion::current());
        QCOMPARE(database
                     .value(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_STEPS WHERE STEP = "
                                           "'11-schema-version.sql'"))
                     .toInt(),
                 1);
        QCOMPARE(test::TableContents::fingerprints(params, columns), before);
        const test::TestDatabase fresh;
        const auto expected = test::SchemaMetadata::read(fresh.params());
        const auto actual = test::SchemaMetadata::read(params);
        QVERIFY2(expected == actual,
                 qPrintable(test::SchemaMetadata::difference(expected, actual)));
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgradeKilled)
#include "test_schema_upgrade_killed.moc"
