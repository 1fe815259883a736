// The settings dialog on the demo workstation: the session values, the
// period edit, typing limits, Cancel, OK, the connection test and the
// organisation record.
#include "StartupFixture.h"

#include "support/TestDatabase.h"
#include "widgets/TypeText.h"

#include "app/TfmSetup.h"
#include "data/StationFolder.h"
#include "widgets/DateEdit.h"
#include "widgets/DefaultErrorBox.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace torvek;
using Kind = data::Messages::Kind;

namespace {

const QString connectionError = QStringLiteral(
    "Подключение к серверу закончилость неудачей. Проверьте имя и пароль пользователя в меню "
    "Справочники->настройки АРМа->пользователь");
const QString connected = QStringLiteral("Соединение установлено");
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

// Settings are stored under the label's name with a suffix: "laDBRole" becomes "laDBRole_Caption".
// start() writes with these keys and the Cancel test reads the saved file back with them.
QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

// The period start that start() writes to the settings; on 17 March it gives 1 March.
QDate monthStart() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

} // namespace

class TestSetupDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> demo_;
    // Has no organisation record. The one test that adds a record deletes it again at its end.
    std::unique_ptr<test::TestDatabase> empty_;
    // Made anew by start() for each test. The dialog is built on this fixture's data module and
    // window, so dialog_ is declared after it and, members being destroyed in reverse order, goes
    // first.
    std::unique_ptr<test::StartupFixture> fixture_;
    std::unique_ptr<app::TfmSetup> dialog_;

    data::Session& session() { return data::Session::current(); }
    data::TdmMain& dm() { return fixture_->dm(); }
    app::TfmMain& window() { return fixture_->window(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }

    // Starts the workstation on a database (or a path that is none).
    void start(const QString& database) {
        fixture_ = std::make_unique<test::StartupFixture>();
        // The warehouse, login and period here are the values the tests later expect in the dialog
        // and the session. Keys left out, such as the user's name, show what the program does
        // without them.
        fixture_->settings({{key("laDatabaseName"), database},
                            {key("laDBNameUser"), QStringLiteral("SYSDBA")},
                            {key("laDBRole"), QString()},
                            {key("laSelSklad"), QStringLiteral("000001")},
                            {key("laFromDate"), monthStart().toString(dateFormat)}});
        // The result is not checked, since some tests start on a path that is no database and need
        // the unconnected window that follows.
        window().FormShow();
        // From here on the default error box reports to the scripted messages too. Clearing them
        // drops whatever start-up said, such as the connection error for a bad path, so a test
        // sees only what its own steps cause.
        widgets::DefaultErrorBox::setMessages(&messages());
        messages().clear();
    }

    // Shows the dialog without a modal loop, so the test keeps control and can type and click. The
    // two callbacks let the dialog switch the main window between its connected and unconnected
    // states, which isConnectedView() then reports.
    app::TfmSetup& open() {
        dialog_ = std::make_unique<app::TfmSetup>(
            dm(),
            app::ConnectionState{[this] { window().OkToConnect(); },
                                 [this] { window().ErrNoConnect(); }},
            &window());
        dialog_->show();
        if (!QTest::qWaitForWindowExposed(dialog_.get()))
            qWarning("the settings dialog was not exposed");
        return *dialog_;
    }

    // Looks an edit up by its name in the dialog. A wrong name ends the whole run through qFatal:
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer.
    QLineEdit* edit(const char* name) {
        QLineEdit* found = dialog_->edit(QString::fromLatin1(name));
        if (!found)
            qFatal("no edit %s", name);
        return found;
    }

    // Replaces the text by key presses instead of setText(), so the dialog meets it as a user's
    // typing, with its limits and the start of a record's editing. The old text is deleted first
    // and takes up none of the limit.
    void retype(const char* name, const QString& text) {
        QLineEdit* target = edit(name);
        target->setFocus();
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Backspace);
        test::typeText(target, text);
    }

    // The receipts pane's cursor, moved away from the first row: an opening
    // of the session's data puts it back.
    void markReceipts() {
        // Row 2 is the mark that the Cancel test looks for afterwards; with more than two rows it
        // is neither the first nor the last.
        QVERIFY(dm().quPrihod.recordCount() > 2);
        QVERIFY(dm().quPrihod.moveTo(2));
    }

private Q_SLOTS:
    void initTestCase() {
        // Both databases are created once and shared by all tests. Qt Test runs the slots in the
        // order of their declaration, so what one test stores may still be there for those below
        // it.
        demo_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true, true});
        empty_ = std::make_unique<test::TestDatabase>();
    }

    void cleanup() {
        // Runs after every test and every data row. The order matters: the dialog uses the
        // fixture's window and data, and the error box points at the fixture's messages, so both
        // must let go before the fixture is destroyed.
        dialog_.reset();
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    void cleanupTestCase() {
        demo_.reset();
        empty_.reset();
    }

    void showsTheSessionAndTheOrganisation() {
        start(demo_->path());
        QVERIFY(window().isConnectedView());
        app::TfmSetup& dialog = open();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Настройки АРМа"));
        QCOMPARE(dialog.tabs()->tabText(0), QStringLiteral("Общие"));
        QCOMPARE(dialog.tabs()->tabText(1), QStringLiteral("Инвентаризация"));
        QCOMPARE(edit("edDatabaseName")->text(), demo_->path());
        QCOMPARE(edit("edDBNameUser")->text(), QStringLiteral("SYSDBA"));
        QCOMPARE(edit("edSelSklad")->text(), QStringLiteral("000001"));
        // start() gives no value for the user's name, and the edit then shows the label's own
        // name.
        QCOMPARE(edit("edNameUser")->text(), QStringLiteral("laNameUser"));
        QCOMPARE(dialog.deFromDate()->date(), monthStart());
        // Masking changes only what is drawn: text() still returns the real value, which is why
        // the warehouse code could be compared above.
        for (const char* masked : {"edDBPassUser", "edSelSklad", "edCentralSklad", "edOneAllSklad"})
            QCOMPARE(edit(masked)->echoMode(), QLineEdit::Password);
        QCOMPARE(edit("edDBNameUser")->echoMode(), QLineEdit::Normal);
        QCOMPARE(edit("dbeNAIM_ORG")->text(), QStringLiteral("ООО «Заречный механический завод»"));
        QCOMPARE(edit("dbeBOSS")->text(), QStringLiteral("Ковалев Андрей Михайлович"));
        QCOMPARE(edit("dbeCHLEN1")->text(), QStringLiteral("Орлова Марина Юрьевна"));
        QCOMPARE(edit("dbeNUM_PRIKAZ")->text(), QStringLiteral("45-к"));
        QVERIFY(dialog.findChild<widgets::DateEdit*>(QStringLiteral("dbeDATA_BEG_INV")));
        // A fixed size that holds everything it shows.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // expandedTo() takes the larger width and the larger height, so the result equals the size
        // only if the hint exceeds it in neither. A size of 400x300 with a hint of 380x320 would
        // give 400x320 and fail.
        QVERIFY(dialog.size().expandedTo(dialog.minimumSizeHint()) == dialog.size());
    }

    void typingLimits_data() {
        // Each row types more than its field accepts, and "kept" is the number of leading
        // characters that must remain: 13 digits typed into the phone leave the first 10,
        // "8412552017". The last row is the exception, where all 50 letters stay.
        QTest::addColumn<QString>("editName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("kept");
        const QString letters = QStringLiteral("абвгдежзийклмнопрстуфхцчш"); // 25
        QTest::newRow("organisation name") << "dbeNAIM_ORG" << letters << 20;
        QTest::newRow("subdivision address") << "dbeSTR_PODR_ADDR" << letters << 20;
        QTest::newRow("phone") << "dbeSTR_PODR_PHONE" << QStringLiteral("8412552017123") << 10;
        QTest::newRow("city") << "dbeSTR_PODR_CITY" << letters << 10;
        QTest::newRow("kind of activity")
            << "dbeVID_D" << QStringLiteral("1234567890123456789012") << 20;
        QTest::newRow("taxpayer number: its column")
            << "dbeSTR_PODR_INN" << QStringLiteral("1234567890123456789012345678") << 25;
        QTest::newRow("settlement account: its column")
            << "dbeRAS_CHET" << QStringLiteral("4070281091234000041799") << 20;
        QTest::newRow("user's name: no limit") << "edNameUser" << letters + letters << 50;
    }

    void typingLimits() {
        QFETCH(QString, editName);
        QFETCH(QString, typed);
        QFETCH(int, kept);
        start(demo_->path());
        open();
        retype(qPrintable(editName), typed);
        // left() also fixes which characters survive: the surplus is refused at the end, and the
        // beginning is not pushed out.
        QCOMPARE(edit(qPrintable(editName))->text(), typed.left(kept));
    }

    // The typing limit must not cut a value that is already stored. This name has 31 characters
    // where typing stops at 20; it is posted before the dialog opens, so the dialog loads it from
    // the record.
    void aLongerStoredValueIsShownWhole() {
        start(demo_->path());
        const QString longName = QStringLiteral("Заречный механический завод, АО");
        QVERIFY(dm().quServ_Info.edit());
        dm().quServ_Info.setValue(u"NAIM_ORG", longName);
        QVERIFY(dm().quServ_Info.post());
        open();
        QLineEdit* name = edit("dbeNAIM_ORG");
        QCOMPARE(name->text(), longName);
        name->setFocus();
        // Puts the cursor at the end with nothing selected; a selection would be replaced by the
        // next key.
        name->end(false);
        // Over the limit a new character is refused, yet deleting works one character at a time:
        // Backspace leaves 30, not 20.
        QTest::keyClick(name, 'X');
        QCOMPARE(name->text(), longName);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), longName.chopped(1));
    }

    // A day picked in the calendar stands for its whole month, so 17 March becomes 1 March, while
    // a typed date is kept as it is. The period ends on the last day of the month in both cases.
    void periodStart_data() {
        QTest::addColumn<bool>("fromCalendar");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::newRow("17 March picked") << true << QDate(2026, 3, 1) << QDate(2026, 3, 31);
        QTest::newRow("17.03 typed") << false << QDate(2026, 3, 17) << QDate(2026, 3, 31);
    }

    void periodStart() {
        QFETCH(bool, fromCalendar);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // The fetched date named start hides the method, hence the explicit this.
        this->start(demo_->path());
        app::TfmSetup& dialog = open();
        widgets::DateEdit* date = dialog.deFromDate();
        if (fromCalendar) {
            QTest::mouseClick(date->calendarButton(), Qt::LeftButton);
            QTRY_VERIFY(date->calendar()->isVisible());
            date->calendar()->setSelectedDate(QDate(2026, 3, 17));
            // Selecting the date only marks it; Return, sent to the part of the calendar that has
            // the focus, confirms the choice and closes the calendar.
            QTest::keyClick(date->calendar()->focusWidget(), Qt::Key_Return);
            QTRY_VERIFY(!date->calendar()->isVisible());
        } else {
            date->lineEdit()->setFocus();
            date->lineEdit()->selectAll();
            QTest::keyClick(date->lineEdit(), Qt::Key_Backspace);
            // Digits alone are typed from the first position, without dots; the edit has to read
            // them as 17.03.2026.
            date->lineEdit()->setCursorPosition(0);
            QTest::keyClicks(date->lineEdit(), QStringLiteral("17032026"));
        }
        QCOMPARE(date->date(), start);

        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        QCOMPARE(session().periodStart, start);
        QCOMPARE(session().periodEnd(), end);
        // All three document lists must be open with the new period as their parameters; a changed
        // session alone would leave them showing the old one.
        for (dataset::Dataset* document : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod}) {
            QVERIFY(document->isOpen());
            QCOMPARE(document->param(QStringLiteral("PAR_FROM_PERIOD")).toDate(), start);
            QCOMPARE(document->param(QStringLiteral("PAR_TO_PERIOD")).toDate(), end);
        }
        QCOMPARE(window().statusText(2),
                 QStringLiteral("Отч.период:%1-%2")
                     .arg(start.toString(dateFormat), end.toString(dateFormat)));
        QVERIFY(window().isConnectedView());
    }

    void cancelKeepsTheConnectionAndThePeriod_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Отмена") << false;
        QTest::newRow("Esc") << true;
    }

    void cancelKeepsTheConnectionAndThePeriod() {
        QFETCH(bool, escape);
        start(demo_->path());
        // OK would open the data again and move this cursor, so finding it still on row 2 after
        // Cancel proves that nothing was reopened.
        markReceipts();
        app::TfmSetup& dialog = open();
        retype("edDBNameUser", QStringLiteral("KLADOVSHIK"));
        retype("edTmpPath", QStringLiteral("/tmp/torvek/"));
        dialog.deFromDate()->setDate(QDate(2026, 3, 1));
        // Esc goes to an edit and not to the dialog, so it also shows that the edit lets the key
        // through.
        if (escape)
            QTest::keyClick(edit("edTmpPath"), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // Nothing was opened again, and the period is the one the data has.
        QVERIFY(messages().texts().isEmpty());
        QCOMPARE(dm().quPrihod.recNo(), 2);
        QCOMPARE(session().periodStart, monthStart());
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_FROM_PERIOD")).toDate(), monthStart());
        // The login and the folder are the session's now and reach the file at exit.
        QCOMPARE(session().user, QStringLiteral("KLADOVSHIK"));
        QCOMPARE(session().tmpPath, QStringLiteral("/tmp/torvek/"));
        // The answer is set ahead because close() asks its question during the call. The settings
        // file is read only after the window has closed, since it is written at exit.
        messages().answer({true});
        QVERIFY(window().close());
        settings::IniFile ini(fixture_->iniPath());
        QVERIFY(ini.load());
        QCOMPARE(ini.value(QStringLiteral("Main"), key("laDBNameUser")),
                 QStringLiteral("KLADOVSHIK"));
        QCOMPARE(ini.value(QStringLiteral("Main"), key("laFromDate")),
                 monthStart().toString(dateFormat));
    }

    void okConnectsWithTheNewValues() {
        start(QStringLiteral("/nowhere/torvek.fdb"));
        QVERIFY(!window().isConnectedView());
        app::TfmSetup& dialog = open();
        retype("edDatabaseName", demo_->path());
        // Turns on the single-warehouse mode that the record count below depends on.
        retype("edOneAllSklad", QStringLiteral("1"));
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        QVERIFY(!dialog.isVisible());
        QVERIFY(dm().connected());
        QVERIFY(window().isConnectedView());
        QCOMPARE(session().databaseName, demo_->path());
        // Single-warehouse mode: the warehouse list holds the own warehouse only.
        QCOMPARE(dm().quKart_Post.recordCount(), 1);
        QCOMPARE(dm().currentWarehouse(), QStringLiteral("000001"));
    }

    // OK closes the dialog and gives up the working connection even when the new path fails. The
    // failure is told once, by the window's message, unlike the test button, which shows the
    // server's words as well.
    void okWithAWrongDatabaseLeavesTheWindowUnconnected() {
        start(demo_->path());
        app::TfmSetup& dialog = open();
        retype("edDatabaseName", QStringLiteral("/nowhere/torvek.fdb"));
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(messages().texts(), QStringList{connectionError});
        QCOMPARE(messages().shown().first().kind, Kind::Error);
        QVERIFY(!dm().connected());
        QVERIFY(!window().isConnectedView());
    }

    void connectionTest() {
        start(QStringLiteral("/nowhere/torvek.fdb"));
        app::TfmSetup& dialog = open();
        // A failed test: the server's words, then the window's not-connected state.
        QTest::mouseClick(dialog.btnTest(), Qt::LeftButton);
        QCOMPARE(messages().shown().size(), 2);
        QCOMPARE(messages().shown().at(0).kind, Kind::Error);
        QVERIFY2(messages().texts().at(0).contains(QStringLiteral("/nowhere/torvek.fdb")),
                 qPrintable(messages().texts().at(0)));
        QCOMPARE(messages().texts().at(1), connectionError);
        // The flag stays set after a failed test and is cleared by the next successful connection;
        // the test after this one relies on that.
        QVERIFY(session().testConnection);
        QVERIFY(!dm().connected());
        QVERIFY(dialog.isVisible());

        // A good test announces itself and opens the data, the session stays.
        messages().clear();
        retype("edDatabaseName", demo_->path());
        QTest::mouseClick(dialog.btnTest(), Qt::LeftButton);
        QCOMPARE(messages().texts(), QStringList{connected});
        QCOMPARE(messages().shown().first().kind, Kind::Information);
        QVERIFY(!session().testConnection);
        QVERIFY(dm().connected());
        QVERIFY(dm().quPrihod.isOpen() && dm().quKart_Country.isOpen());
        QVERIFY(window().isConnectedView());
        QVERIFY(dialog.isVisible());
        // The test button connects with the path in the edit but does not store it in the session;
        // in okConnectsWithTheNewValues it is OK that does so.
        QCOMPARE(session().databaseName, QStringLiteral("/nowhere/torvek.fdb"));
    }

    // OK normally connects in silence. After a failed test the session's testConnection flag is
    // still set, so this OK announces the connection as a test would, and then clears the flag.
    void okAfterAFailedTestAnnouncesTheConnection() {
        start(demo_->path());
        app::TfmSetup& dialog = open();
        retype("edDatabaseName", QStringLiteral("/nowhere/torvek.fdb"));
        QTest::mouseClick(dialog.btnTest(), Qt::LeftButton);
        // Drops the failed test's messages, so that the list below holds only what OK adds.
        messages().clear();
        retype("edDatabaseName", demo_->path());
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QCOMPARE(messages().texts(), QStringList{connected});
        QVERIFY(!session().testConnection);
        QVERIFY(window().isConnectedView());
    }

    void theFirstOrganisationRecordIsInserted() {
        start(empty_->path());
        QVERIFY(window().isConnectedView());
        QVERIFY(dm().quServ_Info.isEmpty());
        app::TfmSetup& dialog = open();
        QVERIFY(edit("dbeNAIM_ORG")->text().isEmpty());
        QVERIFY(edit("dbeBOSS")->text().isEmpty());
        QVERIFY(!edit("dbeNAIM_ORG")->isReadOnly());

        retype("dbeNAIM_ORG", QStringLiteral("АО «Север»"));
        // Typing alone must put the empty dataset into insert mode, before OK is pressed; without
        // a record there is nothing to edit.
        QCOMPARE(dm().quServ_Info.state(), dataset::Dataset::State::Insert);
        // The commission's chairman is on the second tab, which has to be in front for its edit to
        // take the focus. Both values must end up in the same new record.
        dialog.tabs()->setCurrentIndex(1);
        retype("dbePREDSEDAT_KOM", QStringLiteral("Лебедев В. А."));
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        QVERIFY(!dialog.isVisible());

        // Read back after the reconnection.
        QCOMPARE(dm().quServ_Info.recordCount(), 1);
        QCOMPARE(dm().quServ_Info.value(u"NAIM_ORG").toString(), QStringLiteral("АО «Север»"));
        QCOMPARE(dm().quServ_Info.value(u"PREDSEDAT_KOM").toString(),
                 QStringLiteral("Лебедев В. А."));
        // The test types neither the record's number nor its modification date, so both must have
        // been filled in while saving.
        QVERIFY(dm().quServ_Info.value(u"IDNUM").toInt() > 0);
        QVERIFY(!dm().quServ_Info.value(u"DATE_M").isNull());
        // Leaves the shared database without an organisation record again, as the first checks of
        // this test require.
        empty_->execute({QStringLiteral("DELETE FROM SERV_INFO")});
    }

    void pathButtons() {
        start(demo_->path());
        app::TfmSetup& dialog = open();
        QStringList asked;
        // The choosers are replaced by functions that answer at once, the database file first and
        // the temporary folder second. Each notes the path it was offered, so "asked" shows what
        // the dialog passes as the starting point.
        dialog.setPathDialogs({[&](QWidget*, const QString& current) {
                                   asked << current;
                                   return QStringLiteral("/data/base/torvek.fdb");
                               },
                               [&](QWidget*, const QString& current) {
                                   asked << current;
                                   return QStringLiteral("/var/tmp/torvek");
                               }});
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
        QCOMPARE(edit("edDatabaseName")->text(), QStringLiteral("/data/base/torvek.fdb"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button2")),
                          Qt::LeftButton);
        // The dialog adds the closing slash itself: the chooser returned "/var/tmp/torvek".
        QCOMPARE(edit("edTmpPath")->text(), QStringLiteral("/var/tmp/torvek/"));
        // Without a stored folder the temporary folder is the station's own.
        QCOMPARE(asked,
                 (QStringList{demo_->path(),
                              data::StationFolder(session().stationFolder).temporaryFolder()}));

        // A cancelled chooser changes nothing.
        dialog.setPathDialogs({[](QWidget*, const QString&) { return QString(); },
                               [](QWidget*, const QString&) { return QString(); }});
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("Button2")),
                          Qt::LeftButton);
        // An empty string means the chooser was cancelled; it must neither clear the edit nor
        // leave a lone slash there.
        QCOMPARE(edit("edTmpPath")->text(), QStringLiteral("/var/tmp/torvek/"));
    }
};

QTEST_MAIN(TestSetupDialog)
#include "test_setup_dialog.moc"
