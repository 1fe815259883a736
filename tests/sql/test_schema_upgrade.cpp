// A database of the first release brought to the current schema: every row
// kept, the same schema as a new database, the seed rows a site changed left
// alone, and a step that fails leaving nothing half done.
#include "support/SchemaMetadata.h"
#include "support/ScriptsCopy.h"
#include "support/TableContents.h"
#include "support/TestDatabase.h"

#include "data/schema/DatabaseScripts.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/schema/SchemaVersion.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"
#include "torvek/Version.h"

#include <QtTest>

using namespace torvek;

namespace {

// A database as the first release made it.
std::unique_ptr<test::TestDatabase> releaseOne(bool demo) {
    // Options not named here keep their defaults. The tests below rely on such a database
    // reporting schema version 1.
    return std::make_unique<test::TestDatabase>(
        test::TestDatabase::Options{.demo = demo, .release = 1});
}

} // namespace

// Upgrades throwaway databases with SchemaUpgrade::run and looks at what is left: rows, metadata,
// version number and the records in SCHEMA_STEPS. Each slot makes its own databases, so the slots
// share no state and may run in any order or alone. The failure cases go further and put a
// database into a half-finished state, or feed the upgrade an altered copy of the scripts, then
// run it again.
class TestSchemaUpgrade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void upgradedDemoDatabaseKeepsEveryRowAndMatchesANewOne() {
        const auto old = releaseOne(true);
        QCOMPARE(old->schemaVersion(), 1);
        // The list of columns is taken before the upgrade and used for both fingerprints. Tables
        // and columns that the upgrade adds are thus left out, and only the old data is compared.
        const QMap<QString, QStringList> columns = test::TableContents::columns(old->params());
        QVERIFY(columns.contains(QStringLiteral("PRIHOD")));
        const QMap<QString, QString> before =
            test::TableContents::fingerprints(old->params(), columns);
        // Guards the comparison: with no rows in the table, keeping every row would prove nothing.
        QVERIFY(old->value(QStringLiteral("SELECT COUNT(*) FROM PRIHOD")).toInt() > 0);

        QStringList lines;
        // The first option is the scripts folder, left empty here; the second receives each line
        // of the log.
        const data::SchemaUpgrade::Result result = data::SchemaUpgrade::run(
            old->params(), {QString(), [&](const QString& line) { lines << line; }});
        QCOMPARE(result.from, 1);
        QCOMPARE(result.to, data::SchemaVersion::current());
        QCOMPARE(old->schemaVersion(), data::SchemaVersion::current());
        QVERIFY2(lines.contains(QStringLiteral("upgrade/2/11-schema-version.sql")),
                 qPrintable(lines.join(u'\n')));

        QCOMPARE(test::TableContents::fingerprints(old->params(), columns), before);

        // Built by the current scripts with default options, this is the model the upgraded
        // database has to equal.
        const test::TestDatabase fresh;
        const auto expected = test::SchemaMetadata::read(fresh.params());
        const auto actual = test::SchemaMetadata::read(old->params());
        QVERIFY2(expected == actual,
                 qPrintable(QStringLiteral("the upgraded database differs from a new one "
                                           "(a step missing from sql/upgrade?):") +
                            test::SchemaMetadata::difference(expected, actual)));

        // Each step of the new versions is recorded once.
        const int steps = old->value(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_STEPS")).toInt();
        int files = 0;
        // Counts from version 2 because release one is version 1 and has no steps leading to it.
        for (int version = 2; version <= data::SchemaVersion::current(); ++version)
            files += static_cast<int>(data::DatabaseScripts().upgradeSteps(version).size());
        // Not an equality: a script divided by COMMIT leaves a record for each part, so there can
        // be more records than files.
        QVERIFY2(steps >= files, qPrintable(QStringLiteral("%1 < %2").arg(steps).arg(files)));
    }

    void versionOfEachKindOfDatabase() {
        const test::TestDatabase fresh;
        QCOMPARE(fresh.schemaVersion(), data::SchemaVersion::current());
        QCOMPARE(
            fresh.value(QStringLiteral("SELECT PROGRAM_VERSION FROM SCHEMA_VERSION")).toString(),
            QStringLiteral(TORVEK_VERSION));
        // A database without the schema reports version 0, and the upgrade refuses it with an
        // error instead of building the tables.
        const test::TestDatabase empty(test::TestDatabase::Options{.schema = false});
        QCOMPARE(empty.schemaVersion(), 0);
        QVERIFY_THROWS_EXCEPTION(fb::Error, data::SchemaUpgrade::run(empty.params(), {}));
    }

    void currentDatabaseIsLeftAsItIs() {
        const test::TestDatabase fresh;
        const auto before = test::SchemaMetadata::read(fresh.params());
        const data::SchemaUpgrade::Result result = data::SchemaUpgrade::run(fresh.params(), {});
        QCOMPARE(result.from, result.to);
        // The steps table exists in a new database but is empty, and a run with nothing to do must
        // not add records to it.
        QCOMPARE(fresh.value(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_STEPS")).toInt(), 0);
        QVERIFY(test::SchemaMetadata::read(fresh.params()) == before);
    }

    void newerDatabaseIsRefusedNamingBothVersions() {
        test::TestDatabase fresh;
        // One above the current version is the nearest case that has to be refused, and it stays
        // right when the current version grows.
        const int newer = data::SchemaVersion::current() + 1;
        fresh.execute({QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = %1").arg(newer)});
        try {
            data::SchemaUpgrade::run(fresh.params(), {});
            QFAIL("a newer database was upgraded");
        } catch (const fb::Error& error) {
            QCOMPARE(error.message(), data::SchemaUpgrade::newerText(newer));
            // Looks for the two numbers separately, since the comparison above would also pass if
            // newerText() itself left one out.
            QVERIFY(error.message().contains(QString::number(newer)));
            QVERIFY(error.message().contains(QString::number(data::SchemaVersion::current())));
        }
        // The refusal must come before anything is written, so the version still reads as it was
        // set.
        QCOMPARE(fresh.schemaVersion(), newer);
    }

    // A site renamed a seed row and removed another; the upgrade keeps the
    // name and adds back only what is missing.
    void seedRowsAreAddedNotOverwritten() {
        const auto old = releaseOne(false);
        const fb::ConnectParams params = old->params();
        // One seed row is changed and two are removed, so the upgrade has to tell a row that
        // differs from one that is absent.
        old->execute({QStringLiteral("UPDATE KART_EDM SET NAIM = 'штуки' WHERE KOD = '001'"),
                      QStringLiteral("DELETE FROM KART_GROUP WHERE NRG = '999'"),
                      QStringLiteral("DELETE FROM KART_VID_POST WHERE KOD = '001'")});
        data::SchemaUpgrade::run(params, {});
        QCOMPARE(
            old->value(QStringLiteral("SELECT NAIM FROM KART_EDM WHERE KOD = '001'")).toString(),
            QStringLiteral("штуки"));
        // Checks that the standard row was not added beside the renamed one under the same code.
        QCOMPARE(
            old->value(QStringLiteral("SELECT COUNT(*) FROM KART_EDM WHERE KOD = '001'")).toInt(),
            1);
        QCOMPARE(
            old->value(QStringLiteral("SELECT NAIM FROM KART_GROUP WHERE NRG = '999'")).toString(),
            QStringLiteral("Прочие материалы"));
        QCOMPARE(old->value(QStringLiteral("SELECT COUNT(*) FROM KART_EDM")).toInt(), 24);
        // Exactly as a new database has it, without the blanks of a longer name.
        QCOMPARE(old->value(QStringLiteral("SELECT NAIM FROM KART_VID_POST WHERE KOD = '001'"))
                     .toString(),
                 QStringLiteral("Склады"));
    }

    // The first step makes the table of steps and is recorded just after it
    // commits; stopped in between, the upgrade makes that step again.
    void stoppedBeforeTheFirstStepsRecord() {
        const auto old = releaseOne(false);
        const QString step =
            data::DatabaseScripts::read(data::DatabaseScripts().upgradeSteps(2).first());
        QStringList statements;
        // Runs the statements of the step directly, outside SchemaUpgrade. Its tables are made but
        // no record of the step is written, which is the state left by a stop between the two.
        for (const fb::ScriptRunner::Piece& piece : fb::ScriptRunner::split(step))
            statements << piece.text;
        old->execute(statements);
        // Still 1: making the tables does not by itself raise the version, so the next run starts
        // from the first step again.
        QCOMPARE(old->schemaVersion(), 1);
        data::SchemaUpgrade::run(old->params(), {});
        QCOMPARE(old->schemaVersion(), data::SchemaVersion::current());
        // Repeating the step must neither fail on what already exists nor record it twice.
        QCOMPARE(old->value(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_STEPS WHERE STEP = "
                                           "'11-schema-version.sql'"))
                     .toInt(),
                 1);
    }

    // A step's part that fails is rolled back whole; the parts before it stay
    // done and are not run again when the mended upgrade runs.
    void failedStepLeavesNothingHalfDoneAndResumes() {
        const auto old = releaseOne(false);
        const fb::ConnectParams params = old->params();
        test::ScriptsCopy scripts;
        // The name sorts after 11-schema-version.sql, so the table of steps exists when the probe
        // runs. COMMIT divides the probe into two parts: the CREATE TABLE, then the three
        // statements after it, the last of which fails.
        scripts.write(QStringLiteral("upgrade/2/11-zz-probe.sql"),
                      "CREATE TABLE PROBE_FIRST (ID INTEGER);\n"
                      "COMMIT;\n"
                      "ALTER TABLE KART_MAT ADD PROBE_COLUMN INTEGER;\n"
                      "UPDATE KART_EDM SET NAIM = 'проба' WHERE KOD = '002';\n"
                      "INSERT INTO NO_SUCH_TABLE VALUES (1);\n");
        try {
            data::SchemaUpgrade::run(params, {scripts.folder(), {}});
            QFAIL("the failing step passed");
        } catch (const fb::Error& error) {
            QVERIFY2(
                error.message().startsWith(QStringLiteral("upgrade/2/11-zz-probe.sql, строка 5")),
                qPrintable(error.message()));
        }
        QCOMPARE(old->schemaVersion(), 1);
        // The first part was committed before the failure, so its table remains.
        QCOMPARE(old->value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE "
                                           "RDB$RELATION_NAME = 'PROBE_FIRST'"))
                     .toInt(),
                 1);
        // Firebird rolls back table changes along with data, so the column added in the failed
        // part is gone, and so is the new unit name checked next.
        QCOMPARE(old->value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                           "RDB$FIELD_NAME = 'PROBE_COLUMN'"))
                     .toInt(),
                 0);
        QCOMPARE(
            old->value(QStringLiteral("SELECT NAIM FROM KART_EDM WHERE KOD = '002'")).toString(),
            QStringLiteral("М"));

        // Mended, the step's first part (which could not run twice) is skipped.
        scripts.write(QStringLiteral("upgrade/2/11-zz-probe.sql"),
                      "CREATE TABLE PROBE_FIRST (ID INTEGER);\n"
                      "COMMIT;\n"
                      "ALTER TABLE KART_MAT ADD PROBE_COLUMN INTEGER;\n"
                      "UPDATE KART_EDM SET NAIM = 'проба' WHERE KOD = '002';\n");
        QStringList lines;
        // The same folder and database again: the run has to pick up at the second part from the
        // records alone.
        data::SchemaUpgrade::run(params,
                                 {scripts.folder(), [&](const QString& line) { lines << line; }});
        QVERIFY2(lines.contains(QStringLiteral("upgrade/2/11-schema-version.sql: сделано раньше")),
                 qPrintable(lines.join(u'\n')));
        // A script run as a whole is logged by its name, a divided one with the part number.
        // Running part 1 again would fail, as PROBE_FIRST already exists.
        QVERIFY2(
            lines.contains(QStringLiteral("upgrade/2/11-zz-probe.sql, часть 1: сделано раньше")),
            qPrintable(lines.join(u'\n')));
        QCOMPARE(old->schemaVersion(), data::SchemaVersion::current());
        QCOMPARE(old->value(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE "
                                           "RDB$FIELD_NAME = 'PROBE_COLUMN'"))
                     .toInt(),
                 1);
        QCOMPARE(
            old->value(QStringLiteral("SELECT NAIM FROM KART_EDM WHERE KOD = '002'")).toString(),
            QStringLiteral("проба"));
        // One record for each part: the first from the failed run, the second from this one.
        QCOMPARE(old->value(QStringLiteral("SELECT COUNT(*) FROM SCHEMA_STEPS WHERE STEP = "
                                           "'11-zz-probe.sql'"))
                     .toInt(),
                 2);
    }
};

QTEST_GUILESS_MAIN(TestSchemaUpgrade)
#include "test_schema_upgrade.moc"
