// The month-end items of the main window's menu on a real embedded database:
// each item runs its operation, a close moves the status bar and, at exit,
// the settings file to the next period, and a server error ends in the error
// box with the hourglass gone again.
#include "app/StartupFixture.h"
#include "support/TestDatabase.h"

#include "app/MainMenu.h"
#include "widgets/DefaultErrorBox.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QtTest>

using namespace torvek;
using Kind = data::Messages::Kind;

namespace {

// The paths are what trigger() passes to the menu's action lookup: captions joined by a slash,
// mnemonic ampersands included. A caption changed in the menu must be changed here too, or the
// lookup finds no action and the test fails with the path as its message.
const QString closeItem = QStringLiteral("А&дминистрирование/&Конец отчетного периода");
const QString transferItem = QStringLiteral("&Ввод/Расход с материалов в забалансовый 30");
const QString closeQuestion = QStringLiteral("Подтвердите переход на следующий отчетный период");
const QString closeDone = QStringLiteral("Операция перехода завершена.");
const QString transferQuestion =
    QStringLiteral("Подтвердите экспорт данных в забалансовый 30-й счет");
const QString exitQuestion = QStringLiteral("Вы действительно желаете выйти из АРМа?");
// The server refuses to write anything into February 2031 and the account
// 30's receipts of March 2031 (triggers of this suite's database).
const QString serverFailure = QStringLiteral("the server failed");

// Entry name of a label in the settings: "laFromDate" becomes "laFromDate_Caption", the same name
// the close test looks for in the file written at exit.
QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

} // namespace

// Each test starts its own main window through start(), while the database is shared by the whole
// suite. The periods are therefore kept apart: the close from November 2030 fills December, and
// the failing rows begin in January and March 2031, which that close does not touch.
class TestPeriodMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    // Null until start() has run, so window() and messages() may be used only after it. The
    // fixture works on the file of database_ and has to go before it.
    std::unique_ptr<test::StartupFixture> fixture_;

    app::TfmMain& window() { return fixture_->window(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }

    // Brings the main window up for the period starting at fromDate, written dd.MM.yyyy. The
    // settings have to be in place before FormShow, which must end in Running without showing a
    // message; the texts a test compares later then come from its own steps.
    void start(const QString& fromDate) {
        fixture_ = std::make_unique<test::StartupFixture>();
        fixture_->settings({{key("laDatabaseName"), database_->path()},
                            {key("laDBNameUser"), QStringLiteral("SYSDBA")},
                            {key("laDBRole"), QString()},
                            {key("laFromDate"), fromDate},
                            {key("laKod_Part"), QStringLiteral("0")},
                            {key("laSelSklad"), QStringLiteral("000001")},
                            {key("laOneAllSklad"), QStringLiteral("0")}});
        QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        // Sends the error box to the scripted messages, so a server error can be read from texts()
        // like an answer or a notice. cleanup() takes the pointer back.
        widgets::DefaultErrorBox::setMessages(&messages());
    }

    void trigger(const QString& path) {
        QAction* action = window().menu().action(path);
        QVERIFY2(action, qPrintable(path));
        QVERIFY(action->isEnabled());
        action->trigger();
    }

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        // November 2030 and January 2031 get one balance each, and March 2031 one issue with an
        // object. Closing January writes into February, where the first trigger raises the
        // exception; the transfer of March writes receipts for ЗАБ030 into March itself, where the
        // second one does.
        database_->execute(
            {QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) "
                            "VALUES ('000001', 'Склад №1', '001')"),
             QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS) "
                            "VALUES ('10010001', 'Кабель медный', '001', '1001')"),
             QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, "
                            "OT_PERIOD, KOD_PART) SELECT '000001', '10010001', '1001', 15, 10, "
                            "150, CAST(m AS DATE), 0 FROM RDB$DATABASE CROSS JOIN "
                            "(SELECT '2030-11-01' AS m FROM RDB$DATABASE UNION ALL "
                            "SELECT '2031-01-01' FROM RDB$DATABASE)"),
             QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, "
                            "KOD_MAT, KOL_VO, SUMMA, CENA, COR_CH, KOD_OBJECTS, OT_PERIOD, "
                            "KOD_PART) VALUES ('Р-1', '2031-03-05', '000001', '000001', "
                            "'000001', '10010001', 1, 15, 15, 2001, '001', '2031-03-01', 0)"),
             QStringLiteral("CREATE EXCEPTION PERIOD_TEST_FAILURE 'the server failed'"),
             QStringLiteral("CREATE TRIGGER OSTATKY_TEST_FAILURE FOR OSTATKY BEFORE INSERT AS "
                            "BEGIN IF (NEW.OT_PERIOD = '2031-02-01') THEN "
                            "EXCEPTION PERIOD_TEST_FAILURE; END"),
             QStringLiteral("CREATE TRIGGER PRIHOD_TEST_FAILURE FOR PRIHOD BEFORE INSERT AS "
                            "BEGIN IF (NEW.OT_PERIOD = '2031-03-01' AND NEW.POLUCH = 'ЗАБ030') "
                            "THEN EXCEPTION PERIOD_TEST_FAILURE; END"),
             QStringLiteral("GRANT USAGE ON EXCEPTION PERIOD_TEST_FAILURE TO TRIGGER "
                            "OSTATKY_TEST_FAILURE"),
             QStringLiteral("GRANT USAGE ON EXCEPTION PERIOD_TEST_FAILURE TO TRIGGER "
                            "PRIHOD_TEST_FAILURE")});
    }

    // The error box holds a pointer to messages that belong to the fixture, so it is detached
    // before the fixture is destroyed.
    void cleanup() {
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    void cleanupTestCase() { database_.reset(); }

    // firstText is the first message an item shows. For the zero balances that is already the
    // result, since this item asks nothing; the other rows expect their question.
    void everyItemRunsItsOperation_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("firstText");
        QTest::newRow("close") << closeItem << closeQuestion;
        QTest::newRow("zero balances")
            << QStringLiteral("А&дминистрирование/&Удаление нулевых записей в остатках")
            << QStringLiteral("Операция удаления завершена.");
        QTest::newRow("balances")
            << QStringLiteral("А&дминистрирование/Удаление &остатков за текущий период")
            << QStringLiteral("Подтвердите удаление остатков за текущий период !");
        QTest::newRow("receipts")
            << QStringLiteral("А&дминистрирование/Удаление &прихода за текущий период")
            << QStringLiteral("Подтвердите удаление прихода за текущий период !");
        QTest::newRow("issues")
            << QStringLiteral("А&дминистрирование/Удаление &расхода за текущий период")
            << QStringLiteral("Подтвердите удаление расхода за текущий период !");
        QTest::newRow("transfer") << transferItem << transferQuestion;
    }

    // Answered No wherever there is a question.
    void everyItemRunsItsOperation() {
        QFETCH(QString, path);
        QFETCH(QString, firstText);
        start(QStringLiteral("01.11.2030"));
        QVERIFY(app::MainMenu::available(window().menu().action(path)));
        // One No is enough, because no item asks twice. Comparing the whole list below also shows
        // that nothing follows a refused question.
        messages().answer({false});
        trigger(path);
        QCOMPARE(messages().texts(), QStringList{firstText});
        QCOMPARE(data::Session::current().periodStart, QDate(2030, 11, 1));
    }

    void closeMovesTheStatusBarAndTheSettings() {
        start(QStringLiteral("01.11.2030"));
        messages().answer({true});
        trigger(closeItem);
        QCOMPARE(messages().texts(), (QStringList{closeQuestion, closeDone}));
        QCOMPARE(messages().shown().last().kind, Kind::Information);
        // A null override cursor means that each hourglass set during the close was taken off
        // again.
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(window().statusText(2), QStringLiteral("Отч.период:01.12.2030-31.12.2030"));

        // The texts of the close are dropped and a new Yes is queued for the exit question, so the
        // next comparison sees the exit alone.
        messages().clear();
        messages().answer({true});
        window().show();
        QVERIFY(window().close());
        QCOMPARE(messages().texts(), QStringList{exitQuestion});
        // Read after the window has closed, because the new period reaches the file at exit:
        // started with 01.11.2030, it must now hold 01.12.2030.
        QFile file(fixture_->iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(file.readAll())
                    .contains(QStringLiteral("laFromDate_Caption=01.12.2030")));
    }

    // The start dates lead into the two triggers: the close from January fails on February's
    // balances, the transfer fails on receipts of its own month, March.
    void serverErrorRestoresTheHourglass_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("fromDate");
        QTest::addColumn<QString>("question");
        QTest::newRow("close") << closeItem << QStringLiteral("01.01.2031") << closeQuestion;
        QTest::newRow("transfer") << transferItem << QStringLiteral("01.03.2031")
                                  << transferQuestion;
    }

    void serverErrorRestoresTheHourglass() {
        QFETCH(QString, path);
        QFETCH(QString, fromDate);
        QFETCH(QString, question);
        start(fromDate);
        // Taken before the operation, so the last check can show that a failed call leaves the
        // panel as it was.
        const QString periodPanel = window().statusText(2);
        messages().answer({true});
        trigger(path);
        // Two texts are the question and the error box; a completion notice after the failure
        // would make three.
        QCOMPARE(messages().texts().size(), 2);
        QCOMPARE(messages().texts().first(), question);
        // Looks for the exception's text inside the message, so whatever the client library puts
        // around it does not matter.
        QVERIFY2(messages().texts().last().contains(serverFailure),
                 qPrintable(messages().texts().last()));
        QCOMPARE(messages().shown().last().kind, Kind::Error);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(data::Session::current().periodStart,
                 QDate::fromString(fromDate, QStringLiteral("dd.MM.yyyy")));
        QCOMPARE(window().statusText(2), periodPanel);
    }
};

// The window, its menu and the override cursor need a QApplication, which the guiless variant of
// this macro would not create.
QTEST_MAIN(TestPeriodMenu)
#include "test_period_menu.moc"
