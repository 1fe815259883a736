// The workstation meets a database of another schema version at start-up:
// an older one is upgraded when the administrator agrees, kept as it is
// when not, and a newer one is refused with both versions named.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include "data/schema/SchemaUpgrade.h"
#include "data/schema/SchemaVersion.h"

#include <QtTest>

using namespace torvek;

namespace {

// Two tests compare this text with the last message shown, character for character, so it has to
// match the program's message exactly, spelling included.
const QString connectionError = QStringLiteral(
    "Подключение к серверу закончилость неудачей. Проверьте имя и пароль пользователя в меню "
    "Справочники->настройки АРМа->пользователь");

// Points the workstation's settings at the database and runs the start-up. FormShow's result is
// dropped on purpose: the tests judge by messages, connection and schema version. Its questions
// come up during the call, so scripted answers must be set before it.
void startOn(test::StartupFixture& fixture, const test::TestDatabase& database) {
    fixture.deskSettings(database.database());
    fixture.window().FormShow();
}

} // namespace

class TestSchemaGate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void olderDatabaseUpgradedWhenTheAdministratorAgrees() {
        // Release 1 creates the database at schema version 1, the number the question quotes
        // below.
        const test::TestDatabase database(test::TestDatabase::Options{.demo = true, .release = 1});
        test::StartupFixture fixture;
        fixture.messages().answer({true});
        startOn(fixture, database);

        const QStringList texts = fixture.messages().texts();
        // Guards first() and at(1) below; further messages after these two are allowed.
        QVERIFY2(texts.size() >= 2, qPrintable(texts.join(u'|')));
        QCOMPARE(fixture.messages().shown().first().kind, data::Messages::Kind::Confirmation);
        QVERIFY2(texts.first().startsWith(
                     QStringLiteral("База данных сделана прежней версией программы (версия "
                                    "схемы 1), а эта программа работает с версией %1. Обновить "
                                    "базу данных сейчас?")
                         .arg(data::SchemaVersion::current())),
                 qPrintable(texts.first()));
        QCOMPARE(texts.at(1), QStringLiteral("База данных обновлена до версии %1.")
                                  .arg(data::SchemaVersion::current()));
        QVERIFY(fixture.window().isConnectedView());
        QVERIFY(fixture.dm().quPrihod.isOpen());
        // Asks the test database itself, so the upgrade is proved in the stored data and not just
        // in the message.
        QCOMPARE(database.schemaVersion(), data::SchemaVersion::current());
    }

    void olderDatabaseKeptWhenTheAdministratorDeclines() {
        const test::TestDatabase database(test::TestDatabase::Options{.release = 1});
        test::StartupFixture fixture;
        fixture.messages().answer({false});
        startOn(fixture, database);

        const QStringList texts = fixture.messages().texts();
        // Exactly three: the question, its refusal, then the same connection error as for a failed
        // login, because start-up ends unconnected.
        QCOMPARE(texts.size(), 3);
        QVERIFY(texts.at(1).endsWith(QStringLiteral("База данных не обновлена.")));
        QCOMPARE(texts.at(2), connectionError);
        QVERIFY(!fixture.window().isConnectedView());
        QVERIFY(!fixture.dm().connected());
        QCOMPARE(database.schemaVersion(), 1);
    }

    void newerDatabaseIsRefused() {
        test::TestDatabase database;
        // Counted from the current version, so the database stays one step ahead however far the
        // schema moves on.
        const int newer = data::SchemaVersion::current() + 1;
        database.execute({QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = %1").arg(newer)});
        test::StartupFixture fixture;
        startOn(fixture, database);

        // Comparing the whole list also proves that no upgrade is offered; no answer is scripted
        // here.
        QCOMPARE(fixture.messages().texts(),
                 (QStringList{data::SchemaUpgrade::newerText(newer), connectionError}));
        QCOMPARE(fixture.messages().shown().first().kind, data::Messages::Kind::Error);
        QVERIFY(!fixture.dm().connected());
        // The refused database must keep the version it came with.
        QCOMPARE(database.schemaVersion(), newer);
    }
};

QTEST_MAIN(TestSchemaGate)
#include "test_schema_gate.moc"
