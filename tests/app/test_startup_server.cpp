// Start-up against the private Firebird server: logins and roles.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include <QtTest>

using namespace torvek;

namespace {
QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}
} // namespace

class TestStartupServer : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Server, false, true});
        database_->createServerUser(QStringLiteral("KLADOVSHIK"), QStringLiteral("Sklad-2026"));
        // What the session opens at start-up; a DBA grants the rest.
        database_->execute({QStringLiteral("GRANT SELECT ON KART_PART TO KLADOVSHIK"),
                            QStringLiteral("GRANT SELECT ON KART_POST TO KLADOVSHIK"),
                            QStringLiteral("GRANT SELECT ON KART_MAT TO KLADOVSHIK")});
    }
    void cleanupTestCase() { database_.reset(); }

    void login_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connected");
        QTest::newRow("right password")
            << QStringLiteral("KLADOVSHIK") << QStringLiteral("Sklad-2026") << true;
        QTest::newRow("user names are not case-sensitive")
            << QStringLiteral("kladovshik") << QStringLiteral("Sklad-2026") << true;
        QTest::newRow("wrong password")
            << QStringLiteral("KLADOVSHIK") << QStringLiteral("sklad-2026") << false;
        QTest::newRow("unknown user")
            << QStringLiteral("NOBODY") << QStringLiteral("Sklad-2026") << false;
    }

    void login() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, connected);
        test::StartupFixture fixture;
        fixture.settings(
            {{key("laDatabaseName"), database_->database()},
             {key("laDBNameUser"), user},
             {key("laDBPassUser"), password},
             {key("laDBRole"), QString()},
             {key("laFromDate"), QDate::currentDate().toString(QStringLiteral("01.MM.yyyy"))}});
        fixture.window().FormShow();
        QCOMPARE(fixture.window().isConnectedView(), connected);
        QCOMPARE(fixture.dm().connected(), connected);
        if (!connected) {
            QCOMPARE(fixture.messages().shown().size(), 1);
            QVERIFY(fixture.messages().texts().first().startsWith(
                QStringLiteral("Подключение к серверу закончилость неудачей")));
        } else {
            QVERIFY2(fixture.messages().texts().isEmpty(),
                     qPrintable(fixture.messages().texts().join(u'|')));
        }
    }
};

QTEST_MAIN(TestStartupServer)
#include "test_startup_server.moc"
