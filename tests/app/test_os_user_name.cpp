// The login name as the status bar shows it.
#include "platform/os/OsUserName.h"

#include <QtTest>

using torvek::os::OsUserName;

// Checks the length limit on fixed logins, and the real login only loosely.
class TestOsUserName : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fit_data() {
        QTest::addColumn<QByteArray>("login");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ordinary") << QByteArray("kladovshik") << QStringLiteral("kladovshik");
        // The limit lies between these two rows: 29 bytes are shown whole, while 30 are replaced
        // entirely by the placeholder, not cut short. The placeholder's leading space is part of
        // the expected text.
        QTest::newRow("29 characters fit") << QByteArray(29, 'a') << QString(29, u'a');
        QTest::newRow("30 characters do not") << QByteArray(30, 'a') << QStringLiteral(" нет");
        QTest::newRow("longer") << QByteArray(64, 'b') << QStringLiteral(" нет");
        QTest::newRow("unknown") << QByteArray() << QStringLiteral(" нет");
    }

    void fit() {
        QFETCH(QByteArray, login);
        QFETCH(QString, shown);
        QCOMPARE(OsUserName::fit(login), shown);
    }

    // The login depends on the machine running the test, so no exact value can be compared.
    void currentIsNeverEmpty() { QVERIFY(!OsUserName::current().isEmpty()); }
};

QTEST_GUILESS_MAIN(TestOsUserName)
#include "test_os_user_name.moc"
