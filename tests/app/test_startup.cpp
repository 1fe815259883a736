// The start-up sequence, the session in the settings file and the exit.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include "app/MainMenu.h"

#include <QAction>
#include <QLabel>
#include <QtTest>

using namespace torvek;

namespace {

// The whole text is compared, so a change in the program's wording has to be made here too.
const QString connectionError = QStringLiteral(
    "Подключение к серверу закончилость неудачей. Проверьте имя и пароль пользователя в меню "
    "Справочники->настройки АРМа->пользователь");
const QString reminder = QStringLiteral("Отчетный период меньше текущей даты. Помните, что "
                                        "необходимо перейти на следующий отчетный период");
const QString exitQuestion = QStringLiteral("Вы действительно желаете выйти из АРМа?");

// The settings name of a label's caption: "laKod_Part" becomes "laKod_Part_Caption".
QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

} // namespace

// Each test builds its own fixture, writes the settings, sets the clock where the date matters,
// and then calls FormShow(), which does the start-up. The order counts, because FormShow() reads
// both. Results are taken from the session, the window and the list of recorded messages. The
// database is shared by all tests.
class TestStartup : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;

    // Only writes the settings; the connection itself is made later by FormShow(). A test may call
    // settings() again afterwards to replace single keys, and the others stay as set here.
    void connectTo(test::StartupFixture& fixture, const QString& fromDate) {
        fixture.settings({{key("laDatabaseName"), database_->path()},
                          {key("laDBNameUser"), QStringLiteral("SYSDBA")},
                          {key("laFromDate"), fromDate},
                          {key("laKod_Part"), QStringLiteral("0")}});
    }

private Q_SLOTS:
    void initTestCase() { database_ = std::make_unique<test::TestDatabase>(); }
    void cleanupTestCase() { database_.reset(); }

    // Without a settings file the session gets the default captions, which for the user and the
    // database are the names of the labels themselves. No connection can come of them, so the
    // window has to stay usable without one.
    void firstRunWithoutSettingsFile() {
        test::StartupFixture fixture;
        app::TfmMain& window = fixture.window();
        QCOMPARE(window.FormShow(), app::TfmMain::StartResult::Running);

        const data::Session& session = data::Session::current();
        QCOMPARE(session.user, QStringLiteral("laDBNameUser"));
        QCOMPARE(session.databaseName, QStringLiteral("laDatabaseName"));
        // With no date to read, the period falls back to January 2000, and its end is derived as
        // the 31st.
        QCOMPARE(session.periodStart, QDate(2000, 1, 1));
        QCOMPARE(session.periodEnd(), QDate(2000, 1, 31));
        QCOMPARE(session.partCode, 0);
        // stationPath() with an empty name ends in a separator, which the session's folder does
        // not have; chopped(1) removes it.
        QCOMPARE(session.stationFolder, fixture.stationPath(QString()).chopped(1));
        QCOMPARE(session.tmpPath, fixture.stationPath(QStringLiteral("tmp")));
        QVERIFY(QFileInfo(session.tmpPath).isDir());

        // Exactly one message: a failed connection must not bring further errors after it.
        QCOMPARE(fixture.messages().shown().size(), 1);
        QCOMPARE(fixture.messages().shown().first().kind, data::Messages::Kind::Error);
        QCOMPARE(fixture.messages().shown().first().text, connectionError);
        QVERIFY(!window.isConnectedView());
        QVERIFY(!fixture.dm().connected());
        // What needs the database is switched off, while the exit below stays enabled.
        for (QAction* action : window.menu().connectionActions())
            QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        QVERIFY(window.menu().action(QStringLiteral("&Ввод/&Выход"))->isEnabled());
    }

    void connectsAndFillsTheStatusBar() {
        test::StartupFixture fixture;
        const QDate today = QDate::currentDate();
        // The period is the current month so that no reminder is due; the empty message list below
        // depends on it.
        const QDate start(today.year(), today.month(), 1);
        connectTo(fixture, start.toString(QStringLiteral("dd.MM.yyyy")));
        app::TfmMain& window = fixture.window();
        QCOMPARE(window.FormShow(), app::TfmMain::StartResult::Running);

        QVERIFY2(fixture.messages().texts().isEmpty(),
                 qPrintable(fixture.messages().texts().join(u'|')));
        QVERIFY(window.isConnectedView());
        QVERIFY(fixture.dm().connected());
        QCOMPARE(window.statusText(0),
                 QStringLiteral("Польз.:") + data::Session::current().osUserName);
        QVERIFY2(window.statusText(1).startsWith(QStringLiteral("складов:")),
                 qPrintable(window.statusText(1)));
        QVERIFY(window.statusText(1).contains(QStringLiteral(", материалов:")));
        QCOMPARE(window.statusText(2),
                 QStringLiteral("Отч.период:%1-%2")
                     .arg(start.toString(QStringLiteral("dd.MM.yyyy")),
                          QDate(start.year(), start.month(), start.daysInMonth())
                              .toString(QStringLiteral("dd.MM.yyyy"))));
        QVERIFY2(window.statusText(3).startsWith(QStringLiteral(" Ver ")),
                 qPrintable(window.statusText(3)));
        QVERIFY2(window.statusText(4).startsWith(QStringLiteral("Часть: ")),
                 qPrintable(window.statusText(4)));
        // Part 0 exists in the database, so its name must be shown and not the marks used for an
        // unknown code.
        QVERIFY(window.statusText(4) != QStringLiteral("Часть: ???"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Торвек"));
        // Being connected does not enable everything: an action is enabled exactly when the menu
        // reports it as available.
        for (QAction* action : window.menu().connectionActions())
            QCOMPARE(action->isEnabled(), app::MainMenu::available(action));
    }

    void unknownPartShowsQuestionMarks() {
        test::StartupFixture fixture;
        connectTo(fixture, QStringLiteral("01.01.2000"));
        fixture.settings({{key("laKod_Part"), QStringLiteral("777")}});
        // The clock is set inside the period's month, so no reminder is due in this test.
        fixture.window().setClock([] { return QDate(2000, 1, 15); });
        fixture.window().FormShow();
        // The unknown code is kept in the session as it was read; just the status bar shows that
        // no name was found.
        QCOMPARE(data::Session::current().partCode, 777);
        QCOMPARE(fixture.window().statusText(4), QStringLiteral("Часть: ???"));
    }

    void reportingPeriodReminder_data() {
        QTest::addColumn<QString>("fromDate");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("reminded");
        // Year and month have to be compared together. By month numbers alone, 12 against 1 would
        // look like a period ahead of today and give no reminder.
        QTest::newRow("December of last year in January")
            << QStringLiteral("01.12.2026") << QDate(2027, 1, 10) << true;
        // The reverse case: 1 is less than 12, yet January 2027 is still to come.
        QTest::newRow("January of next year in December")
            << QStringLiteral("01.01.2027") << QDate(2026, 12, 31) << false;
        // The two ends of the period's own month: neither the last day nor the first may bring the
        // reminder.
        QTest::newRow("same month, last day")
            << QStringLiteral("01.12.2026") << QDate(2026, 12, 31) << false;
        QTest::newRow("same month, first day")
            << QStringLiteral("01.12.2026") << QDate(2026, 12, 1) << false;
        // The reminder is due from the very first day after the period has ended.
        QTest::newRow("previous month, first day of this")
            << QStringLiteral("01.11.2026") << QDate(2026, 12, 1) << true;
        // Equal month numbers, but a year apart, so the period is over.
        QTest::newRow("same month a year ago")
            << QStringLiteral("01.12.2025") << QDate(2026, 12, 18) << true;
    }

    void reportingPeriodReminder() {
        QFETCH(QString, fromDate);
        QFETCH(QDate, today);
        QFETCH(bool, reminded);
        test::StartupFixture fixture;
        connectTo(fixture, fromDate);
        // The date is captured by value and must be set before FormShow(), where the comparison is
        // made.
        fixture.window().setClock([today] { return today; });
        fixture.window().FormShow();
        QVERIFY(fixture.window().isConnectedView());
        // The whole list is compared, so the cases without a reminder also show that start-up had
        // nothing else to say.
        const QStringList expected = reminded ? QStringList{reminder} : QStringList{};
        QCOMPARE(fixture.messages().texts(), expected);
        // Without a reminder the list is empty and has no first element to look at.
        if (reminded)
            QCOMPARE(fixture.messages().shown().first().kind, data::Messages::Kind::Information);
    }

    void unreadablePeriodAndPartFallBack_data() {
        QTest::addColumn<QString>("fromDate");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("partCode");
        // Neither value can be read, and each falls back on its own: the period to 01.01.2000 and
        // the part to 0. Start-up goes on.
        QTest::newRow("not a date, not a number")
            << QStringLiteral("вчера") << QStringLiteral("abc") << QDate(2000, 1, 1) << 0;
        // The text has the form of a date, but February has no 31st; it must be rejected rather
        // than carried over into March. An empty part counts as 0.
        QTest::newRow("impossible date")
            << QStringLiteral("31.02.2001") << QStringLiteral("") << QDate(2000, 1, 1) << 0;
        // A valid day inside a month is moved to the first, 15.03.2001 to 01.03.2001, and the
        // spaces around the part number are ignored.
        QTest::newRow("mid-month date is its month")
            << QStringLiteral("15.03.2001") << QStringLiteral(" 2 ") << QDate(2001, 3, 1) << 2;
    }

    void unreadablePeriodAndPartFallBack() {
        QFETCH(QString, fromDate);
        QFETCH(QString, part);
        QFETCH(QDate, start);
        QFETCH(int, partCode);
        test::StartupFixture fixture;
        connectTo(fixture, fromDate);
        // Replaces the part "0" written by connectTo() and leaves the date under test alone.
        fixture.settings({{key("laKod_Part"), part}});
        fixture.window().FormShow();
        QCOMPARE(data::Session::current().periodStart, start);
        QCOMPARE(data::Session::current().partCode, partCode);
    }

    // One window goes through a refused and an accepted exit. The file is then read as plain text,
    // and a second start shows that what was saved can be read back.
    void exitQuestionAndSettingsSave() {
        test::StartupFixture fixture;
        connectTo(fixture, QStringLiteral("01.03.2001"));
        fixture.settings({{key("laDBPassUser"), QStringLiteral("Секрет-пароль_42")},
                          {key("laNameUser"), QStringLiteral("Иванова А.П.")}});
        app::TfmMain& window = fixture.window();
        window.FormShow();
        window.show();

        // No keeps the window open and writes nothing.
        fixture.messages().clear();
        // The answer is queued before close(), which asks the question while it runs. The list was
        // cleared because the old period brings its reminder at start-up.
        fixture.messages().answer({false});
        // close() returns false when the window refuses to close.
        QVERIFY(!window.close());
        QCOMPARE(fixture.messages().texts(), QStringList{exitQuestion});
        QCOMPARE(fixture.messages().shown().first().kind, data::Messages::Kind::Confirmation);
        QVERIFY(window.isVisible());

        // Esc asks the same question.
        fixture.messages().clear();
        fixture.messages().answer({true});
        // Changed after start-up and before the exit, so the file shows whether the session's
        // present values are saved or the ones read earlier.
        data::Session::current().periodStart = QDate(2001, 4, 1);
        data::Session::current().partCode = 3;
        QTest::keyClick(&window, Qt::Key_Escape);
        QCOMPARE(fixture.messages().texts(), QStringList{exitQuestion});
        QVERIFY(!window.isVisible());

        // Opened as an ordinary file because the stored form of the password is what matters here;
        // the settings class could hide it.
        QFile file(fixture.iniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(!text.contains(QStringLiteral("Секрет-пароль_42")), qPrintable(text));
        // The password is stored in a protected form, recognised by its {sb1} mark; the typed text
        // must not occur anywhere in the file.
        QVERIFY(text.contains(QStringLiteral("laDBPassUser_Caption={sb1}")));
        QVERIFY(text.contains(QStringLiteral("laFromDate_Caption=01.04.2001")));
        QVERIFY(text.contains(QStringLiteral("laKod_Part_Caption=3")));
        QVERIFY(text.contains(QStringLiteral("laNameUser_Caption=Иванова А.П.")));
        // Sizes and window state vary, so just the presence of their keys is checked.
        for (const char* stored :
             {"gbSklad_Width", "gbRashod_Height", "gbPrihod_Height", "OpenDialog1_FileName",
              "laKodARM_Caption", "NormPos", "ShowCmd"})
            QVERIFY2(text.contains(QString::fromLatin1(stored) + u'='), stored);

        // The next start reads the protected password back.
        fixture.restart();
        fixture.window().FormShow();
        // The protected form has to turn back into the same text, Cyrillic letters included.
        QCOMPARE(data::Session::current().password, QStringLiteral("Секрет-пароль_42"));
        QCOMPARE(data::Session::current().periodStart, QDate(2001, 4, 1));
    }

    // The updater has to start on both paths, whether the connection succeeds or fails.
    void leftoverUpdateStartsTheUpdater_data() {
        QTest::addColumn<bool>("connected");
        QTest::newRow("after a connection") << true;
        QTest::newRow("without a connection") << false;
    }

    void leftoverUpdateStartsTheUpdater() {
        QFETCH(bool, connected);
        test::StartupFixture fixture;
        // Without this call no settings are written, and the connection fails as on a first run.
        if (connected)
            connectTo(fixture, QDate::currentDate().toString(QStringLiteral("01.MM.yyyy")));
        QDir().mkpath(fixture.stationPath(QStringLiteral("UpdExe")));
        QFile patch(fixture.stationPath(QStringLiteral("UpdExe/patch.rtp")));
        // An empty file is enough: start-up reacts to its being there.
        QVERIFY(patch.open(QIODevice::WriteOnly));
        patch.close();
        const QString marker = fixture.path(QStringLiteral("updater-ran"));
        QFile updater(fixture.stationPath(QStringLiteral("Patch.exe")));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        // The updater is replaced by a shell script that writes its working directory into the
        // marker file. This shows both that it ran and where.
        updater.write(QStringLiteral("#!/bin/sh\npwd > '%1'\n").arg(marker).toUtf8());
        updater.close();
        // The script can be started only with the execute permission.
        updater.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        // Whether the settings file exists differs between the two rows, so the state before
        // start-up is what the end is compared with.
        const bool hadIni = QFile::exists(fixture.iniPath());
        QCOMPARE(fixture.window().FormShow(), app::TfmMain::StartResult::UpdaterStarted);
        // The connection must be closed even in the row where it had succeeded.
        QVERIFY(!fixture.dm().connected());
        // Gives an empty text while the marker is missing, and also when the shell has created it
        // but pwd has not written yet. The wait below therefore asks for content and not for the
        // file.
        const auto ranIn = [&marker]() {
            QFile ran(marker);
            return ran.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(ran.readAll()).trimmed()
                                                 : QString();
        };
        QTRY_VERIFY(!ranIn().isEmpty());
        // The updater must run in the station's folder. The path is made canonical because pwd may
        // report it with symbolic links resolved.
        QCOMPARE(ranIn(), QDir(fixture.stationPath(QString())).canonicalPath());
        // The program ends at once: no exit question, no settings written.
        QVERIFY(!fixture.messages().texts().contains(exitQuestion));
        QCOMPARE(QFile::exists(fixture.iniPath()), hadIni);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
