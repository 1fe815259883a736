// Period and part selection on the demo workstation, the date-range
// dialog of the reports, About and the release notes.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include "app/ScrollingText.h"
#include "app/TfmAbout.h"
#include "app/TfmHistory.h"
#include "app/TfmSelCurrPart.h"
#include "app/TfmSelDatePeriod.h"
#include "app/TfmSelectDate.h"
#include "app/VersionInfo.h"
#include "platform/settings/IniFile.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"

#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>

using namespace torvek;

namespace {

// Used for the dates put into the settings as well as for the texts expected back, so the two
// sides agree.
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

QString key(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

// 17.03.2026 gives 01.03.2026, the form in which a reporting period is kept.
QDate monthStart(const QDate& day) {
    return QDate(day.year(), day.month(), 1);
}

// Opens the drop-down with its button, marks the day and confirms it with Return, as a user would.
// Return goes to the calendar's focus widget because an inner view handles the keys. Both waits
// let the event loop show and hide the popup; when the helper has succeeded the calendar is closed
// and later keys can go to the edit.
void pickInCalendar(widgets::DateEdit& edit, const QDate& day) {
    QTest::mouseClick(edit.calendarButton(), Qt::LeftButton);
    QTRY_VERIFY(edit.calendar()->isVisible());
    edit.calendar()->setSelectedDate(day);
    QTest::keyClick(edit.calendar()->focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!edit.calendar()->isVisible());
}

} // namespace

// The demo database lives for the whole class, while the window and its settings are built anew
// for each test, so a period, part or cursor changed by one test doesn't reach the next. The
// dialogs are driven by mouse and keys, and the results are read from the session, the parameters
// of the document datasets and the status bar. Where nothing should be read again, a moved cursor
// serves as the evidence.
class TestSmallDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> demo_;
    // Exists from init() to cleanup(); the accessors below dereference it and are valid just
    // between those two.
    std::unique_ptr<test::StartupFixture> fixture_;

    // A reference to the current session, not a copy: an assignment through it is seen by the
    // dialogs too.
    data::Session& session() { return data::Session::current(); }
    data::TdmMain& dm() { return fixture_->dm(); }
    app::TfmMain& window() { return fixture_->window(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }

    // The receipts pane's cursor, moved away from the first row: reading the
    // pane again puts it back.
    void markReceipts() {
        // Rows count from 0, so row 2 needs at least three receipts.
        QVERIFY(dm().quPrihod.recordCount() > 2);
        QVERIFY(dm().quPrihod.moveTo(2));
    }

    // Finds the row of a part by its code, in the numbering that moveTo() and recNo() use. Rows
    // are searched because a part's code need not equal its position; -1 means the part is not in
    // the list.
    int partRow(int part) {
        dataset::Dataset& parts = dm().quKart_Part;
        for (int row = 0; row < parts.recordCount(); ++row)
            if (parts.rowValue(row, parts.fieldByName(u"KOD_PART").index()).toInt() == part)
                return row;
        return -1;
    }

private Q_SLOTS:
    void initTestCase() {
        demo_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true, true});
        // A second part without documents: choosing it has to empty all three panes, which tells
        // it apart from part 0.
        demo_->execute({QStringLiteral("INSERT INTO KART_PART (KOD_PART, NAIM_PART) "
                                       "VALUES (3, 'Ремонтная часть')")});
    }

    void init() {
        fixture_ = std::make_unique<test::StartupFixture>();
        // The settings must be in place before FormShow(), which connects with them. The period is
        // the current month because the demo's documents lie there; with another month the panes
        // would be empty and markReceipts() would fail.
        fixture_->settings(
            {{key("laDatabaseName"), demo_->path()},
             {key("laDBNameUser"), QStringLiteral("SYSDBA")},
             {key("laDBRole"), QString()},
             {key("laFromDate"), monthStart(QDate::currentDate()).toString(dateFormat)}});
        window().FormShow();
        QVERIFY(window().isConnectedView());
        // Errors go to the scripted messages from here on. The list is then emptied, so a test
        // counts what its own steps cause and not what start-up had to say.
        widgets::DefaultErrorBox::setMessages(&messages());
        messages().clear();
    }

    void cleanup() {
        // The messages belong to the fixture, so the error box gives up its pointer before the
        // fixture is destroyed.
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    // The last cleanup() has already ended the window and its data module, so the database is
    // released after its users.
    void cleanupTestCase() { demo_.reset(); }

    // ---- the reporting period

    void periodFromTheCalendar() {
        // Kept before the dialog changes the session, because the test returns to this month at
        // the end.
        const QDate current = session().periodStart;
        const QDate before = current.addMonths(-1);
        app::TfmSelectDate dialog(dm(), &window());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор периода"));
        QVERIFY(dialog.findChild<QGroupBox*>());
        QCOMPARE(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("Отчетный пероид"));
        QCOMPARE(dialog.deFromDate()->date(), current);
        dialog.show();
        // Picks the 17th, a day that every month has. The edit must turn it into the first: with
        // March as the current month, 17.02 is chosen and 01.02 is shown.
        pickInCalendar(*dialog.deFromDate(), before.addDays(16));
        QCOMPARE(dialog.deFromDate()->date(), before);

        // Enter in the edit is "&Да".
        dialog.deFromDate()->lineEdit()->setFocus();
        QTest::keyClick(dialog.deFromDate()->lineEdit(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(messages().texts().isEmpty());
        QCOMPARE(session().periodStart, before);
        // The end is derived from the start and follows the length of the month: 01.02.2026 gives
        // 28.02.2026.
        QCOMPARE(session().periodEnd(), QDate(before.year(), before.month(), before.daysInMonth()));
        // The demo's documents all belong to the current month.
        for (dataset::Dataset* document : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod}) {
            // The new period has to reach the parameters of each document dataset, and the dataset
            // must be open again after the change. An open dataset without rows means it was read
            // for the empty month, not that it was left closed.
            QCOMPARE(document->param(QStringLiteral("PAR_FROM_PERIOD")).toDate(), before);
            QCOMPARE(document->param(QStringLiteral("PAR_TO_PERIOD")).toDate(),
                     session().periodEnd());
            QVERIFY(document->isOpen());
            QCOMPARE(document->recordCount(), 0);
        }
        QCOMPARE(window().statusText(2),
                 QStringLiteral("Отч.период:%1-%2")
                     .arg(before.toString(dateFormat), session().periodEnd().toString(dateFormat)));

        // Going back shows that the empty panes came from the period: the receipts return with the
        // old month. This time the date is set directly and the button is clicked, so the other
        // way through the dialog is covered too.
        app::TfmSelectDate back(dm(), &window());
        back.show();
        back.deFromDate()->setDate(current);
        QTest::mouseClick(back.btnOk(), Qt::LeftButton);
        QCOMPARE(session().periodStart, current);
        QVERIFY(dm().quPrihod.recordCount() > 0);
    }

    // Another day of the same month is no change. The 10th is picked, the edit makes it the first
    // again, and the period equals the one in the session.
    void theSamePeriodIsNotReadAgain() {
        markReceipts();
        app::TfmSelectDate dialog(dm(), &window());
        dialog.show();
        pickInCalendar(*dialog.deFromDate(), session().periodStart.addDays(9));
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // A second reading would have put the cursor back on the first row.
        QCOMPARE(dm().quPrihod.recNo(), 2);
    }

    // The chosen date stays in the dialog until it is confirmed, so after Escape neither the
    // session, nor the query parameter, nor the cursor may have moved.
    void escapeDiscardsTheChosenPeriod() {
        const QDate current = session().periodStart;
        markReceipts();
        app::TfmSelectDate dialog(dm(), &window());
        dialog.show();
        pickInCalendar(*dialog.deFromDate(), current.addMonths(-2));
        QTest::keyClick(dialog.deFromDate()->lineEdit(), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(session().periodStart, current);
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_FROM_PERIOD")).toDate(), current);
        QCOMPARE(dm().quPrihod.recNo(), 2);
    }

    // ---- the current part

    void partByEnterThenByYes() {
        QCOMPARE(session().partCode, 0);
        // Remembered for the return to part 0, where the same number of receipts has to come back.
        const int receipts = dm().quPrihod.recordCount();
        QVERIFY(receipts > 0);
        app::TfmSelCurrPart dialog(dm(), window(), &window());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор рабочей части"));
        QCOMPARE(dialog.grid()->columns().size(), 1);
        QCOMPARE(dialog.grid()->model()->headerData(0, Qt::Horizontal).toString(),
                 QStringLiteral("Наименование"));
        // The dialog opens on the session's part, so confirming at once changes nothing.
        QCOMPARE(dm().quKart_Part.recNo(), partRow(0));
        dialog.show();
        // The grid needs an exposed window before it is given the focus for the key below.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // Enter applies the part and the list stays open.
        dialog.grid()->setFocus();
        // The part applied is the current record of the dataset behind the grid, so moving that
        // record is the same as choosing a row.
        QVERIFY(dm().quKart_Part.moveTo(partRow(3)));
        QTest::keyClick(dialog.grid(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(session().partCode, 3);
        QCOMPARE(window().statusText(4), QStringLiteral("Часть: Ремонтная часть"));
        // Part 3 has no documents, so all three datasets must carry its code, be open and hold no
        // rows.
        for (dataset::Dataset* document : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod}) {
            QCOMPARE(document->param(QStringLiteral("PAR_KOD_PART")).toInt(), 3);
            QVERIFY(document->isOpen());
            QCOMPARE(document->recordCount(), 0);
        }

        // "&Да" applies the part and closes.
        QVERIFY(dm().quKart_Part.moveTo(partRow(0)));
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(session().partCode, 0);
        QCOMPARE(window().statusText(4), QStringLiteral("Часть: Основная часть"));
        // The full count shows that the documents were read again for part 0 and not left over
        // from part 3.
        QCOMPARE(dm().quPrihod.recordCount(), receipts);
        QVERIFY(messages().texts().isEmpty());

        // The part reaches the settings file at exit.
        app::TfmSelCurrPart again(dm(), window(), &window());
        QVERIFY(dm().quKart_Part.moveTo(partRow(3)));
        // The handler is called directly, without showing the dialog; what matters here is the
        // part it leaves in the session.
        again.btnOkClick();
        // The exit question is asked inside close(), so its answer has to be waiting beforehand.
        messages().answer({true});
        QVERIFY(window().close());
        // Read from the disk after the window has closed, since closing is what writes the
        // settings.
        settings::IniFile ini(fixture_->iniPath());
        QVERIFY(ini.load());
        QCOMPARE(ini.value(QStringLiteral("Main"), key("laKod_Part")), QStringLiteral("3"));
    }

    // Both ways of confirming are tried on the part that is already current. Neither may read the
    // receipts again, so the cursor stays on row 2.
    void theSamePartIsNotReadAgain() {
        markReceipts();
        app::TfmSelCurrPart dialog(dm(), window(), &window());
        dialog.show();
        QTest::keyClick(dialog.grid(), Qt::Key_Return);
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dm().quPrihod.recNo(), 2);
    }

    // ---- the date range of the reports

    void dateRange_data() {
        // "stored" is the text in the settings file before the dialog opens, "from" the date
        // typed, "ok" the button pressed and "toAfter" the end date expected afterwards.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QDate>("toAfter");
        // The last day of the period that dateRange() puts into the session; a change there has to
        // be repeated here.
        const QDate end = QDate(2026, 3, 31);
        // 2 March lies before 31 March, so the end date stays as it was.
        QTest::newRow("in order, OK") << "05.03.2026" << QDate(2026, 3, 2) << true << end;
        // Nothing is stored, so the dialog starts without a first date. 10 April lies after 31
        // March, and the end is pulled forward to the same day rather than leaving a reversed
        // range.
        QTest::newRow("from after to, OK")
            << "" << QDate(2026, 4, 10) << true << QDate(2026, 4, 10);
        // Cancel changes the result code, but the end date still follows and the typed date is
        // still saved.
        QTest::newRow("from after to, Cancel")
            << "01.01.2026" << QDate(2026, 5, 1) << false << QDate(2026, 5, 1);
    }

    void dateRange() {
        QFETCH(QString, stored);
        QFETCH(QDate, from);
        QFETCH(bool, ok);
        QFETCH(QDate, toAfter);
        // The dialog takes its end date from the session's period, and a fixed month keeps the
        // expected dates independent of today.
        session().periodStart = QDate(2026, 3, 1);
        // A file of its own, apart from the settings the window works with.
        const QString path = fixture_->path(QStringLiteral("range.ini"));
        {
            // The writing object ends with its block, so the dialog gets one that was loaded from
            // the file.
            settings::IniFile ini(path);
            ini.setValue(QStringLiteral("Main"), QStringLiteral("deFromDate_Text"), stored);
            ini.save();
        }
        settings::IniFile ini(path);
        QVERIFY(ini.load());
        app::TfmSelDatePeriod dialog(ini, &window());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Выбор периода"));
        // An empty text parses to a null date, so the row without a stored value expects the
        // dialog to have no first date.
        QCOMPARE(dialog.fromDate(), QDate::fromString(stored, dateFormat));
        QCOMPARE(dialog.toDate(), QDate(2026, 3, 31));
        dialog.show();
        QLineEdit* fromEdit = dialog.deFromDate()->lineEdit();
        fromEdit->setFocus();
        fromEdit->selectAll();
        QTest::keyClick(fromEdit, Qt::Key_Backspace);
        // The digits go in from the first position, and the edit supplies the dots itself:
        // 02032026 is read as 02.03.2026.
        fromEdit->setCursorPosition(0);
        QTest::keyClicks(fromEdit, from.toString(QStringLiteral("ddMMyyyy")));
        QTest::mouseClick(ok ? dialog.btnOk() : dialog.btnCancel(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(ok ? QDialog::Accepted : QDialog::Rejected));
        QCOMPARE(dialog.fromDate(), from);
        QCOMPARE(dialog.toDate(), toAfter);

        // A fresh object sees what reached the disk, not what the dialog's own copy holds in
        // memory.
        settings::IniFile written(path);
        QVERIFY(written.load());
        QCOMPARE(written.value(QStringLiteral("Main"), QStringLiteral("deFromDate_Text")),
                 from.toString(dateFormat));
        // The saved date is where the next dialog begins, whichever button closed this one.
        app::TfmSelDatePeriod next(written, &window());
        QCOMPARE(next.fromDate(), from);
    }

    // ---- About and the release notes

    void aboutScrollsTheVersionInformation() {
        // Checks the text by line position, so a line added to or removed from the panel shifts
        // the indexes below. The version numbers are compared with VersionInfo and need no change
        // for a new release.
        app::TfmAbout dialog(&window());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("О программе"));
        const QStringList lines = app::TfmAbout::panelText().split(u'\n');
        QCOMPARE(dialog.panel()->text(), app::TfmAbout::panelText());
        for (int i = 0; i < 12; ++i)
            QVERIFY(lines.at(i).isEmpty());
        QCOMPARE(lines.at(12), QStringLiteral("Информация о версии программы:"));
        QCOMPARE(lines.at(13), QStringLiteral("------------------------------"));
        QVERIFY(lines.at(14).startsWith(QStringLiteral("Производитель: ")));
        QCOMPARE(lines.at(15), QStringLiteral("Описание: "));
        QCOMPARE(lines.at(16), QStringLiteral("Торвек"));
        QCOMPARE(lines.at(17), QStringLiteral("Версия файла: ") + app::VersionInfo::fileVersion());
        QCOMPARE(lines.at(19), QStringLiteral("Авторские права: "));
        QVERIFY(lines.at(20).contains(QStringLiteral("GPL-3.0-or-later")));
        QCOMPARE(lines.at(25),
                 QStringLiteral("Версия программы: ") + app::VersionInfo::productVersion());
        QVERIFY(lines.at(27).isEmpty() && lines.at(28).isEmpty());
        QVERIFY(!lines.at(29).isEmpty());

        // Scrolling is tied to visibility: it starts when the dialog is shown, not when it is
        // built, and stops when the dialog closes.
        QVERIFY(!dialog.panel()->isRunning());
        dialog.show();
        QVERIFY(dialog.panel()->isRunning());
        // No line is cut at the panel's edges.
        const int room = dialog.panel()->contentsRect().width();
        // Each line is measured in the panel's own font and must leave more than 8 pixels of the
        // inner width free.
        for (const QString& line : lines)
            QVERIFY2(dialog.panel()->fontMetrics().horizontalAdvance(line) < room - 8,
                     qPrintable(line));
        // Waiting for the offset to grow proves that the text really moves; isRunning() alone
        // would not.
        QTRY_VERIFY(dialog.panel()->offset() > 3);
        QTest::mouseClick(dialog.btnOk(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.panel()->isRunning());
    }

    void historyShowsTheReleaseNotes() {
        app::TfmHistory dialog(&window());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("История изменений в программе"));
        QStringList legend;
        // Children are found in the order they were added, so the legend's order counts, and a
        // further label in the dialog would fail the comparison.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            legend << label->text();
        QCOMPARE(legend, (QStringList{QStringLiteral("[+] Добавлена возможность"),
                                      QStringLiteral("[*] Улучшения/исправления"),
                                      QStringLiteral("[-] Устранена ошибка ")}));
        QCOMPARE(dialog.findChild<QGroupBox*>()->title(), QStringLiteral("Обозначения:"));
        QVERIFY(dialog.notes()->isReadOnly());
        QCOMPARE(dialog.notes()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

        const QStringList lines = dialog.notes()->toPlainText().split(u'\n');
        // The newest release comes first. Its version follows VersionInfo but its date is written
        // here, so a new release with another date needs this line changed.
        QCOMPARE(lines.first(), QStringLiteral("Версия %1 от 18 декабря 2026 года")
                                    .arg(app::VersionInfo::productVersion()));
        QVERIFY(lines.at(1).isEmpty());
        // Every item starts with a marker; a release ends with an empty line.
        const QRegularExpression heading(
            QStringLiteral("^Версия \\d+(\\.\\d+)+ от \\d+ \\S+ \\d{4} года$"));
        // One marker out of +, * and -, a single space, then text: "[+] Первый релиз" matches,
        // while a second space after the bracket does not.
        const QRegularExpression item(QStringLiteral("^\\[[+*-]\\] \\S"));
        // Each line has to be blank, a heading or an item by itself. An item broken over two lines
        // would fail on its second line, which has no marker.
        for (const QString& line : lines)
            QVERIFY2(line.isEmpty() || heading.match(line).hasMatch() ||
                         item.match(line).hasMatch(),
                     qPrintable(line));
        // Blank lines are dropped first, because the text ends with them and last() would find an
        // empty string.
        QStringList items = lines;
        items.removeAll(QString());
        QCOMPARE(items.last(), QStringLiteral("[+] Первый релиз"));
        QCOMPARE(dialog.notes()->toPlainText(), app::TfmHistory::releaseNotes());
        // The double line end is the blank line that closes a release, required after the oldest
        // one as well.
        QVERIFY(app::TfmHistory::releaseNotes().endsWith(QStringLiteral("[+] Первый релиз\n\n")));
    }
};

QTEST_MAIN(TestSmallDialogs)
#include "test_small_dialogs.moc"
