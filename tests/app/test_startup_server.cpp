// Start-up against the private Firebird server: logins and roles.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include <QtTest>

using namespace torvek;

namespace {
// Appends the suffix under which a control's text is kept in the settings, so laDBRole becomes
// laDBRole_Caption.
QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}
} // namespace

// One server database and one account serve every row of login(). The older-database test makes
// its own pair, so its release number does not disturb the shared database.
class TestStartupServer : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server, false, true});
        database_->createServerUser(QStringLiteral("KLADOVSHIK"), QStringLiteral("Sklad-2026"));
        // The workstation's users work through the role the database scripts make.
        database_->execute({QStringLiteral("GRANT TORVEK_USER TO KLADOVSHIK")});
    }
    void cleanupTestCase() { database_.reset(); }

    // Each row changes one thing about the first, successful row, so a refusal can be put down to
    // that change alone. A valid account with an empty role still counts as not connected.
    void login_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("connected");
        const QString role = QStringLiteral("TORVEK_USER");
        const QString user = QStringLiteral("KLADOVSHIK");
        const QString password = QStringLiteral("Sklad-2026");
        QTest::newRow("right password") << user << password << role << true;
        QTest::newRow("user names are not case-sensitive")
            << user.toLower() << password << role << true;
        QTest::newRow("without the role") << user << password << QString() << false;
        // Lower-casing alters only the first letter of the password, so this row also shows that
        // passwords, unlike user names, are compared with their case.
        QTest::newRow("wrong password") << user << password.toLower() << role << false;
        QTest::newRow("unknown user") << QStringLiteral("NOBODY") << password << role << false;
    }

    void login() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, role);
        QFETCH(bool, connected);
        test::StartupFixture fixture;
        // The settings must be in place before FormShow(), which connects with them. In the date
        // format 01 is literal text and only the month and year are filled in: any day in March
        // gives 01.03 and the year.
        fixture.settings(
            {{key("laDatabaseName"), database_->database()},
             {key("laDBNameUser"), user},
             {key("laDBPassUser"), password},
             {key("laDBRole"), role},
             {key("laFromDate"), QDate::currentDate().toString(QStringLiteral("01.MM.yyyy"))}});
        fixture.window().FormShow();
        QCOMPARE(fixture.window().isConnectedView(), connected);
        QCOMPARE(fixture.dm().connected(), connected);
        // A refusal is reported exactly once. Only the opening words are compared, so the rest of
        // the text is free to differ from one row to another.
        if (!connected) {
            QCOMPARE(fixture.messages().shown().size(), 1);
            QVERIFY(fixture.messages().texts().first().startsWith(
                QStringLiteral("Подключение к серверу закончилость неудачей")));
        } else {
            QVERIFY2(fixture.messages().texts().isEmpty(),
                     qPrintable(fixture.messages().texts().join(u'|')));
        }
    }

    // A storekeeper meeting a database of an older version is not offered an
    // upgrade the server would refuse him, but told whom to call.
    void olderDatabaseSendsAStorekeeperToTheAdministrator() {
        test::TestDatabase old(
            test::TestDatabase::Options{.where = test::TestDatabase::Where::Server, .release = 1});
        // Firebird keeps accounts for the whole server rather than for one database, so this user
        // needs a name different from the one made in initTestCase().
        old.createServerUser(QStringLiteral("KLADOVSHIK2"), QStringLiteral("Sklad-2027"));
        old.execute({QStringLiteral("GRANT TORVEK_USER TO KLADOVSHIK2")});
        test::StartupFixture fixture;
        // A yes is queued on purpose: if an upgrade were offered, it would be accepted, and the
        // checks below for no question and an unchanged schema version would fail.
        fixture.messages().answer({true});
        fixture.settings(
            {{key("laDatabaseName"), old.database()},
             {key("laDBNameUser"), QStringLiteral("KLADOVSHIK2")},
             {key("laDBPassUser"), QStringLiteral("Sklad-2027")},
             {key("laDBRole"), QStringLiteral("TORVEK_USER")},
             {key("laFromDate"), QDate::currentDate().toString(QStringLiteral("01.MM.yyyy"))}});
        fixture.window().FormShow();
        QVERIFY(!fixture.dm().connected());
        const auto& shown = fixture.messages().shown();
        // Two messages are expected in this order: the advice to call the administrator, as a
        // plain notice, then the general connection failure.
        QCOMPARE(shown.size(), 2);
        QVERIFY(!shown.first().question);
        QVERIFY2(shown.first().text.endsWith(QStringLiteral(
                     "Обновить её может администратор базы данных (командой «torvek db upgrade» "
                     "или из рабочего места): обратитесь к нему.")),
                 qPrintable(shown.first().text));
        QVERIFY(fixture.messages().texts().at(1).startsWith(
            QStringLiteral("Подключение к серверу закончилость неудачей")));
        QCOMPARE(old.schemaVersion(), 1);
    }
};

QTEST_MAIN(TestStartupServer)
#include "test_startup_server.moc"
