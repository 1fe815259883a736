// The balances, receipts and issues lists on the demo workstation: captions
// that name the selected warehouse, the keys that open the entry dialogs,
// deleting, the search that finds a row again ignoring case, refreshing,
// closing with a row still being edited, the document panes left alone while
// a list is open, and the materials reset after the issues list.
#include "catalogues/CatalogueFixture.h"

#include "data/Session.h"
#include "documents/lists/TfmOstatky.h"
#include "documents/lists/TfmPrihod.h"
#include "documents/lists/TfmRashod.h"
#include "widgets/DbGrid.h"
#include "widgets/SearchDialog.h"

#include "platform/dataset/Dataset.h"
#include "platform/settings/IniFile.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using documents::DocumentListWindow;

namespace {

// Selects the window, the dataset and the table names in open(), datasetOf() and shapeOf(); a
// further list needs a case in each of them and a row in addLists().
enum class List { Ostatky, Prihod, Rashod };

// Rows the tests add themselves carry keys from here on and are removed again.
constexpr int fixtureKeys = 900000;

// The warehouse that is current after a fixture reset; opensMaximizedOnTheSelectedWarehouse checks
// this before it relies on it.
const QString listWarehouse = QStringLiteral("000001");
// Must be the row right after listWarehouse in dm().quKart_Post, because one test reaches it with
// a single next().
const QString otherWarehouse = QStringLiteral("000002");

// What the tests need to know of each list.
struct ListShape {
    QString table;
    // The three tables name the owning warehouse differently: a receipt belongs to the one that
    // receives (POLUCH), an issue to the one that sends (OTPR).
    QString warehouseColumn;
    QString caption;
    // The class name without its namespaces, the form in which withEntryDialog() reports it.
    QString entryDialog;
    // The search dialog's item that looks in KOD_MAT.
    int materialItem;
};

ListShape shapeOf(List list) {
    switch (list) {
    case List::Ostatky:
        return {"OSTATKY", "SKLAD", "Корректировка остатков", "TfmCorrOstatky", 0};
    case List::Prihod:
        return {"PRIHOD", "POLUCH", "Корректировка прихода", "TfmCorrPrihod", 3};
    case List::Rashod:
        return {"RASHOD", "OTPR", "Корректировка расхода", "TfmCorrRashod", 3};
    }
    // Reached only for a value outside the three enumerators; it gives empty names and item 0.
    return {};
}

// What an entry dialog saw while it was open; it is then cancelled.
struct EntrySeen {
    // Empty means that no dialog has opened; withEntryDialog() also uses this to record and cancel
    // the first one only.
    QString dialog;
    Dataset::State state = Dataset::State::Inactive;
};

} // namespace

// QTest columns and QFETCH pass values as metatypes. The macro has to stand at global scope, hence
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(List)

class TestDocumentLists : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CatalogueFixture> fixture_;
    // Holds references into the fixture's data module and settings, so it has to go first:
    // cleanup() resets it before the fixture, and being declared after fixture_ it is also
    // destroyed before it.
    std::unique_ptr<DocumentListWindow> window_;

    data::TdmMain& dm() { return fixture_->dm(); }
    DocumentListWindow& window() { return *window_; }
    // Valid only between open() and window_.reset(); before the window exists use datasetOf().
    Dataset& data() { return *window().dataset(); }

    // A failed QVERIFY in here returns from this helper only; the calling test goes on, although
    // the failure is recorded.
    void open(List list) {
        switch (list) {
        case List::Ostatky:
            window_ = std::make_unique<documents::TfmOstatky>(dm(), fixture_->ini());
            break;
        case List::Prihod:
            window_ = std::make_unique<documents::TfmPrihod>(dm(), fixture_->ini());
            break;
        case List::Rashod:
            window_ = std::make_unique<documents::TfmRashod>(dm(), fixture_->ini());
            break;
        }
        window().show();
        // Keyboard focus is effective only in the active window, so the grid gets it after the
        // wait; the key tests depend on this.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        window().grid()->setFocus();
    }

    int count(const QString& sql, const QVariantList& params = {}) {
        return fixture_->scalar(sql, params).toInt();
    }

    // Counts in the database, under the conditions the list is expected to apply: the warehouse,
    // the current period and part 0. Table and column names are joined into the text because they
    // cannot be bound as parameters.
    int storedRows(List list, const QString& warehouse) {
        const ListShape shape = shapeOf(list);
        return count(QStringLiteral("SELECT COUNT(*) FROM ") + shape.table +
                         QStringLiteral(" WHERE ") + shape.warehouseColumn +
                         QStringLiteral(" = ? AND OT_PERIOD = ? AND KOD_PART = 0"),
                     {warehouse, test::CatalogueFixture::periodStart()});
    }

    // A row of the period and part 0 written straight into the list's table,
    // and the list's dataset read again.
    void addRow(List list, int key, const QString& warehouse, const QString& material) {
        const ListShape shape = shapeOf(list);
        // Quantity and amount are fixed at 1, since the tests look only at the key, the warehouse
        // and the material. Keys must be fixtureKeys or higher, or cleanup() will not remove the
        // row.
        fixture_->exec(QStringLiteral("INSERT INTO ") + shape.table + QStringLiteral(" (IDNUM, ") +
                           shape.warehouseColumn +
                           QStringLiteral(", KOD_MAT, KOL_VO, SUMMA, OT_PERIOD, KOD_PART) "
                                          "VALUES (?, ?, ?, 1, 1, ?, 0)"),
                       {key, warehouse, material, test::CatalogueFixture::periodStart()});
        // Goes through datasetOf() because the tests add their rows before they open the window,
        // when data() would have nothing to point to.
        QVERIFY(datasetOf(list).refresh());
    }

    Dataset& datasetOf(List list) {
        switch (list) {
        case List::Ostatky:
            return dm().quOstatky;
        case List::Prihod:
            return dm().quPrihod;
        case List::Rashod:
            break;
        }
        return dm().quRashod;
    }

    // Runs a user action and cancels the entry dialog it opens.
    EntrySeen withEntryDialog(const std::function<void()>& action) {
        EntrySeen seen;
        QTimer watcher;
        // A zero interval fires on every pass of the event loop, including the nested loop a modal
        // dialog runs while action() is still blocked in it. That is how the dialog gets cancelled
        // from outside.
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Skips the list window itself, should it be the modal one, and anything after the
            // first dialog seen.
            if (!dialog || dialog == window_.get() || !seen.dialog.isEmpty())
                return;
            // The class name comes qualified; the last part after a colon is kept, so
            // "torvek::documents::TfmCorrPrihod" becomes "TfmCorrPrihod".
            seen.dialog = QString::fromLatin1(dialog->metaObject()->className()).section(u':', -1);
            // Read before reject(), which takes the dataset back to Browse.
            seen.state = data().state();
            dialog->reject();
        });
        watcher.start();
        action();
        // One more pass of the loop catches a dialog that the action has only queued and not
        // opened directly.
        QCoreApplication::processEvents();
        watcher.stop();
        return seen;
    }

    // Answers the window's search dialog with the row found for a material.
    void searchFor(List list, const QString& material) {
        // Looked up outside the handler and copied into it by [=], as are the material and
        // everything else it uses.
        const int item = shapeOf(list).materialItem;
        // Has to be armed before Ctrl+F is sent, since the key does not return while the search
        // dialog is open.
        test::whenModal<widgets::SearchDialog>([=](widgets::SearchDialog& dialog) {
            dialog.searchButton(item)->click();
            dialog.findEdit()->setText(material);
            // The search must narrow to one row before OK is pressed. A failure here leaves the
            // handler only, without pressing OK.
            QCOMPARE(dialog.result().recordCount(), 1);
            dialog.okButton()->click();
        });
        QTest::keyClick(window().grid(), Qt::Key_F, Qt::ControlModifier);
    }

    void clickTitle(const QString& title) {
        widgets::DbGrid& grid = *window().grid();
        QHeaderView* titles = grid.horizontalHeader();
        // Columns are found by their title, so the test does not depend on their position or on a
        // saved column order.
        for (int column = 0; column < grid.model()->columnCount(); ++column)
            if (grid.model()->headerData(column, Qt::Horizontal).toString() == title) {
                // A column scrolled out of view has a position outside the viewport, and a click
                // there would miss it.
                grid.scrollTo(grid.model()->index(0, column));
                // Ten pixels into the section keep the click away from its left edge, where a
                // press would start resizing the column.
                const int x = titles->sectionViewportPosition(column) + 10;
                QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                                  QPoint(x, titles->height() / 2));
                return;
            }
        QFAIL(qPrintable(QStringLiteral("no title ") + title));
    }

    static void addLists() {
        QTest::addColumn<List>("list");
        QTest::newRow("balances") << List::Ostatky;
        QTest::newRow("receipts") << List::Prihod;
        QTest::newRow("issues") << List::Rashod;
    }

private Q_SLOTS:
    // One fixture serves the whole run; the reset before and after each test takes the place of
    // building a new one.
    void initTestCase() { fixture_ = std::make_unique<test::CatalogueFixture>(); }

    void init() { fixture_->reset(); }

    void cleanup() {
        // The window goes before the fixture is reset, so that it is not left open over a data
        // module that is logging in again.
        window_.reset();
        // As SYSDBA again, whoever the test logged in as.
        fixture_->reset();
        // Comes after the reset because the read-only test leaves a user who may not delete.
        // QtTest calls cleanup() after a failed test too, so added rows do not reach the next one.
        for (const char* table : {"OSTATKY", "PRIHOD", "RASHOD"})
            fixture_->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table) +
                               QStringLiteral(" WHERE IDNUM >= ?"),
                           {fixtureKeys});
    }

    void cleanupTestCase() { fixture_.reset(); }

    void opensMaximizedOnTheSelectedWarehouse_data() { addLists(); }

    void opensMaximizedOnTheSelectedWarehouse() {
        QFETCH(List, list);
        // The caption and the row counts below assume this warehouse, so a changed start value
        // fails here with a clear cause.
        QCOMPARE(dm().currentWarehouse(), listWarehouse);
        open(list);
        QVERIFY(window().isMaximized());
        QCOMPARE(window().designCaption(), shapeOf(list).caption);
        QCOMPARE(window().windowTitle(),
                 shapeOf(list).caption + QStringLiteral(" (Склад: 000001)"));
        const int rows = window().grid()->model()->rowCount();
        // Guards the loop below: with an empty list every comparison in it would pass without
        // checking anything.
        QVERIFY(rows > 1);
        QCOMPARE(rows, storedRows(list, listWarehouse));
        for (int row = 0; row < rows; ++row)
            QCOMPARE(data()
                         .rowValue(row, data().fieldNames().indexOf(shapeOf(list).warehouseColumn))
                         .toString(),
                     listWarehouse);
        // Prices and amounts of receipts and issues are the entry dialogs' business.
        QStringList fields;
        for (const widgets::DbGrid::Column& column : window().grid()->columns())
            fields << column.field;
        // The balances list must show the amount and the other two must not, so a single
        // comparison covers both directions.
        QCOMPARE(fields.contains(QStringLiteral("SUMMA")), list == List::Ostatky);
        QCOMPARE(fields.contains(QStringLiteral("CENA")), list == List::Ostatky);
        QVERIFY(!fields.contains(QStringLiteral("KOD_OBJECTS")));
    }

    // The warehouse list moving while a list is open re-reads no document
    // pane; the caption follows it at the next resize.
    void leavesTheDocumentPanesAloneWhileOpen_data() { addLists(); }

    void leavesTheDocumentPanesAloneWhileOpen() {
        QFETCH(List, list);
        open(list);
        QVERIFY(!data::Session::current().paneRefiltering);
        const int rows = data().recordCount();
        // Moves the warehouse list from 000001 to 000002 as a user would. With refiltering off,
        // the PAR_SKLAD parameter of all three panes must keep the old value.
        QVERIFY(dm().quKart_Post.next());
        QCOMPARE(dm().currentWarehouse(), otherWarehouse);
        for (Dataset* pane : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod})
            QCOMPARE(pane->param(QStringLiteral("PAR_SKLAD")).toString(), listWarehouse);
        QCOMPARE(data().recordCount(), rows);
        // The title is still the old one, because so far nothing has resized the window.
        QCOMPARE(window().windowTitle(),
                 shapeOf(list).caption + QStringLiteral(" (Склад: 000001)"));

        // A maximized window would not take the new size, so it is put back to normal first.
        window().setWindowState(Qt::WindowNoState);
        window().resize(700, 500);
        // The resize event arrives through the event loop, so the title is polled and not compared
        // at once.
        QTRY_COMPARE(window().windowTitle(),
                     shapeOf(list).caption + QStringLiteral(" (Склад: 000002)"));
        // Closing only hides the window and leaves refiltering off; it comes back on when the
        // window is destroyed, as the two checks around window_.reset() show.
        QVERIFY(window().close());
        QVERIFY(!data::Session::current().paneRefiltering);
        window_.reset();
        QVERIFY(data::Session::current().paneRefiltering);
    }

    void keysOpenTheEntryDialog_data() {
        QTest::addColumn<List>("list");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<Dataset::State>("state");
        // Kept as int because the column is int; the test turns it back into
        // Qt::KeyboardModifiers.
        const int ctrl = Qt::ControlModifier;
        const auto edit = Dataset::State::Edit;
        const auto insert = Dataset::State::Insert;
        QTest::newRow("balances: E") << List::Ostatky << int(Qt::Key_E) << 0 << edit;
        QTest::newRow("balances: Insert") << List::Ostatky << int(Qt::Key_Insert) << 0 << insert;
        QTest::newRow("receipts: E") << List::Prihod << int(Qt::Key_E) << 0 << edit;
        QTest::newRow("receipts: Ctrl+E") << List::Prihod << int(Qt::Key_E) << ctrl << edit;
        QTest::newRow("receipts: Shift+E")
            << List::Prihod << int(Qt::Key_E) << int(Qt::ShiftModifier) << edit;
        QTest::newRow("receipts: Shift+Insert")
            << List::Prihod << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << insert;
        // On a Russian layout the physical E key produces the letter У, which Qt reports by its
        // Unicode value and not as Key_E. The shortcut has to accept both.
        QTest::newRow("issues: E of the Russian layout") << List::Rashod << int(u'У') << 0 << edit;
        QTest::newRow("issues: Ctrl+Insert")
            << List::Rashod << int(Qt::Key_Insert) << ctrl << insert;
    }

    void keysOpenTheEntryDialog() {
        QFETCH(List, list);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(Dataset::State, state);
        open(list);
        const int rows = data().recordCount();
        const EntrySeen seen = withEntryDialog([&] {
            // Special keys such as Insert have codes from 0x01000000 up, which do not fit a 16-bit
            // QChar, so the range is tested before the conversion. Letters are sent with their
            // text, E as "e"; Insert is sent with none.
            const bool letter = key < 0x10000 && QChar(key).isLetter();
            QTest::sendKeyEvent(QTest::Click, window().grid(), Qt::Key(key),
                                letter ? QString(QChar(key)).toLower() : QString(),
                                Qt::KeyboardModifiers(modifiers));
        });
        QCOMPARE(seen.dialog, shapeOf(list).entryDialog);
        QCOMPARE(seen.state, state);
        QCOMPARE(data().state(), Dataset::State::Browse);
        // A cancelled insert must not leave an empty row behind in the list.
        QCOMPARE(data().recordCount(), rows);
        QVERIFY(window().isVisible());
    }

    void navigatorOpensTheEntryDialog_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<Dataset::State>("state");
        // The enumerator travels as an int, which needs no metatype of its own, and is cast back
        // when the button is looked up.
        QTest::newRow("edit") << int(widgets::DbNavigator::Button::Edit) << Dataset::State::Edit;
        QTest::newRow("insert") << int(widgets::DbNavigator::Button::Insert)
                                << Dataset::State::Insert;
    }

    void navigatorOpensTheEntryDialog() {
        QFETCH(int, button);
        QFETCH(Dataset::State, state);
        open(List::Prihod);
        const EntrySeen seen = withEntryDialog([&] {
            QTest::mouseClick(
                window().navigator()->button(static_cast<widgets::DbNavigator::Button>(button)),
                Qt::LeftButton);
        });
        QCOMPARE(seen.dialog, QStringLiteral("TfmCorrPrihod"));
        QCOMPARE(seen.state, state);
        QCOMPARE(data().state(), Dataset::State::Browse);
    }

    // A user who may read the documents but not change them: the keys and
    // the navigator leave the list as it is, with no message.
    void aReadOnlyListIgnoresAddEditAndDelete_data() { addLists(); }

    void aReadOnlyListIgnoresAddEditAndDelete() {
        QFETCH(List, list);
        fixture_->exec(QStringLiteral("GRANT TORVEK_READER TO READER"));
        const data::Session& session = data::Session::current();
        // Logs in again as a user with the reading role only; the database name is carried over
        // from the session that is still current.
        dm().Connect({session.databaseName, QStringLiteral("READER"), QString(),
                      QStringLiteral("TORVEK_READER")});
        // The new connection needs its period selected again before a list can be opened on it.
        dm().SelectBases(session.periodStart, session.periodEnd());
        open(list);
        QVERIFY(data().isReadOnly());
        const int rows = data().recordCount();
        QVERIFY(rows > 0);
        // All six attempts share one watcher, so an empty result means that none of them opened a
        // dialog.
        const EntrySeen seen = withEntryDialog([&] {
            QTest::keyClick(window().grid(), Qt::Key_Insert);
            QTest::keyClick(window().grid(), Qt::Key_E);
            QTest::keyClick(window().grid(), Qt::Key_Delete, Qt::ControlModifier);
            for (auto button :
                 {widgets::DbNavigator::Button::Insert, widgets::DbNavigator::Button::Edit,
                  widgets::DbNavigator::Button::Delete})
                window().navigator()->press(button);
        });
        QVERIFY(seen.dialog.isEmpty());
        QVERIFY2(fixture_->messages().shown().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QCOMPARE(data().state(), Dataset::State::Browse);
        QCOMPARE(data().recordCount(), rows);
        // The table is counted as well as the list, since a delete that reached only the database
        // would not show in the dataset.
        QCOMPARE(storedRows(list, listWarehouse), rows);
    }

    void keysThatDoNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        // Each combination is close to a working one: a modifier too many for refresh, search and
        // delete, or the missing Ctrl of Ctrl+Delete.
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0;
        QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << (ctrl | shift);
        QTest::newRow("Ctrl+Alt+F") << int(Qt::Key_F) << (ctrl | alt);
        QTest::newRow("Ctrl+Shift+Delete") << int(Qt::Key_Delete) << (ctrl | shift);
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0;
    }

    void keysThatDoNothing() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        open(List::Prihod);
        // Away from the first row, because a refresh goes back to row 0; had Ctrl+Shift+R
        // refreshed the list, recNo() would no longer be 2.
        QVERIFY(data().moveTo(2));
        const int rows = data().recordCount();
        const EntrySeen seen = withEntryDialog([&] {
            QTest::keyClick(window().grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        QVERIFY(seen.dialog.isEmpty());
        QVERIFY(fixture_->messages().shown().isEmpty());
        QVERIFY(window().isVisible());
        QCOMPARE(data().recNo(), 2);
        QCOMPARE(data().recordCount(), rows);
        QCOMPARE(data().state(), Dataset::State::Browse);
    }

    void deleteAsksFirst_data() {
        QTest::addColumn<List>("list");
        QTest::addColumn<bool>("navigator");
        QTest::addColumn<bool>("yes");
        QTest::newRow("balance, no") << List::Ostatky << false << false;
        QTest::newRow("balance, yes") << List::Ostatky << false << true;
        QTest::newRow("receipt, no") << List::Prihod << false << false;
        QTest::newRow("receipt, yes") << List::Prihod << false << true;
        QTest::newRow("receipt, navigator, yes") << List::Prihod << true << true;
        QTest::newRow("issue, no") << List::Rashod << false << false;
        QTest::newRow("issue, yes") << List::Rashod << false << true;
    }

    // Ctrl+Delete, or the navigator's delete button.
    void deleteAsksFirst() {
        QFETCH(List, list);
        QFETCH(bool, navigator);
        QFETCH(bool, yes);
        // Deletes a row of its own, so a "yes" does not take anything from the demo data.
        addRow(list, fixtureKeys, listWarehouse, QStringLiteral("10010001"));
        open(list);
        QVERIFY(data().locate(QStringLiteral("IDNUM"), {fixtureKeys}));
        const int rows = data().recordCount();
        // The reply is queued before the action, because the question is asked and answered inside
        // it.
        fixture_->messages().answer({yes});
        if (navigator)
            QTest::mouseClick(window().navigator()->button(widgets::DbNavigator::Button::Delete),
                              Qt::LeftButton);
        else
            QTest::keyClick(window().grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(fixture_->messages().texts(), QStringList{QStringLiteral("Удалить запись?")});
        QVERIFY(fixture_->messages().shown().first().question);
        // After a "no" the row must still be there, in the list as well as in the table counted
        // next.
        QCOMPARE(data().recordCount(), yes ? rows - 1 : rows);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + shapeOf(list).table +
                           QStringLiteral(" WHERE IDNUM = ?"),
                       {fixtureKeys}),
                 yes ? 0 : 1);
    }

    // Two rows of one material whose codes differ in letter case only: the
    // search answers with the later one, written in small letters, and the
    // list goes to the first of them.
    void searchFindsTheRowIgnoringCase_data() { addLists(); }

    void searchFindsTheRowIgnoringCase() {
        QFETCH(List, list);
        // The lower key goes to the capital letters and the higher to the small ones, so the key
        // the list ends on tells which of the two rows was found.
        addRow(list, fixtureKeys, listWarehouse, QStringLiteral("ЯЩ-00001"));
        addRow(list, fixtureKeys + 1, listWarehouse, QStringLiteral("ящ-00001"));
        open(list);
        QVERIFY(data().first());
        searchFor(list, QStringLiteral("ящ-0"));
        // The search answers with ящ-00001, and the list looks for that code ignoring case, so it
        // stops at the earlier row ЯЩ-00001 with key 900000. An exact comparison would have ended
        // on 900001.
        QCOMPARE(data().value(u"IDNUM").toInt(), fixtureKeys);
        QCOMPARE(window().grid()->currentIndex().row(), data().recNo());
        QVERIFY(fixture_->messages().shown().isEmpty());
    }

    // The search covers every warehouse; a row of another one is not in the list.
    void searchFindingAnotherWarehouseStaysPut_data() { addLists(); }

    void searchFindingAnotherWarehouseStaysPut() {
        QFETCH(List, list);
        addRow(list, fixtureKeys, otherWarehouse, QStringLiteral("ЮЮ-00001"));
        open(list);
        // Row 1 and not row 0, so that a list jumping to the top after a failed lookup would be
        // noticed.
        QVERIFY(data().moveTo(1));
        searchFor(list, QStringLiteral("ЮЮ-00001"));
        QCOMPARE(data().recNo(), 1);
        QVERIFY(fixture_->messages().shown().isEmpty());
    }

    void refreshGoesBackToTheFirstRowKeepingTheOrder() {
        open(List::Prihod);
        clickTitle(QStringLiteral("Дата док."));
        const int dates = data().fieldNames().indexOf(QStringLiteral("DATE_DOK"));
        // Starts from the last row, and the check that this is not row 0 makes the return to the
        // top a real move.
        QVERIFY(data().last());
        QVERIFY(data().recNo() > 0);
        QTest::keyClick(window().grid(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(data().recNo(), 0);
        QCOMPARE(window().grid()->currentIndex().row(), 0);
        // The order chosen by the title click is part of the select statement, so reading the data
        // again keeps it.
        QVERIFY(data().selectSql().endsWith(QStringLiteral("ORDER BY DATE_DOK")));
        QCOMPARE(data().recordCount(), storedRows(List::Prihod, listWarehouse));
        // Neighbouring rows are compared with <=, since several documents may share a date.
        for (int row = 1; row < data().recordCount(); ++row)
            QVERIFY(data().rowValue(row - 1, dates).toDateTime() <=
                    data().rowValue(row, dates).toDateTime());

        // The refresh button does the same.
        QVERIFY(data().moveTo(3));
        window().refreshButton()->click();
        QCOMPARE(data().recNo(), 0);
    }

    void closingPostsARowBeingEdited() {
        open(List::Prihod);
        QVERIFY(data().moveTo(1));
        const int key = data().value(u"IDNUM").toInt();
        // This test changes a row of the demo data, which cleanup() does not remove, so the old
        // value is kept and written back at the end.
        const QVariant before = data().value(u"NUM_PLAT_DOK");
        QVERIFY(data().edit());
        data().setValue(u"NUM_PLAT_DOK", QStringLiteral("П-77"));
        // The row is left in Edit without a post; closing the window has to do that on its own.
        window().closeButton()->click();
        QVERIFY(!window().isVisible());
        QVERIFY2(fixture_->messages().shown().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QCOMPARE(data().state(), Dataset::State::Browse);
        QCOMPARE(
            fixture_
                ->scalar(QStringLiteral("SELECT NUM_PLAT_DOK FROM PRIHOD WHERE IDNUM = ?"), {key})
                .toString(),
            QStringLiteral("П-77"));
        // The placement and the columns are kept for the next opening.
        fixture_->ini().load();
        // The settings are loaded again first, so the column layout is known to have been saved
        // and not just held in memory.
        QVERIFY(!fixture_->ini()
                     .value(QStringLiteral("Main"), QStringLiteral("fmPrihod.dbgrPrihod_Columns"))
                     .isEmpty());
        fixture_->exec(QStringLiteral("UPDATE PRIHOD SET NUM_PLAT_DOK = ? WHERE IDNUM = ?"),
                       {before, key});
    }

    void closingWithARefusedPostStaysOpen_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        // Zero stands for no key: the test then calls close(), which is also what the window
        // system's close request leads to.
        QTest::newRow("Alt+F4 or the close button") << 0;
    }

    void closingWithARefusedPostStaysOpen() {
        QFETCH(int, key);
        open(List::Prihod);
        QVERIFY(data().moveTo(1));
        const int stored = data().value(u"IDNUM").toInt();
        const double quantity = data().value(u"KOL_VO").toDouble();
        QVERIFY(data().edit());
        // A zero quantity is the value the post refuses here.
        data().setValue(u"KOL_VO", 0.0);
        // close() returns false when the window refuses to go. The key press returns nothing, so
        // the visibility check below has to cover Esc.
        if (key)
            QTest::keyClick(window().grid(), Qt::Key(key));
        else
            QVERIFY(!window().close());
        QVERIFY(window().isVisible());
        QCOMPARE(fixture_->messages().shown().size(), 1);
        QCOMPARE(fixture_->messages().shown().first().kind, data::Messages::Kind::Error);
        // The row stays in Edit, so the entered value is not lost, while the table still holds the
        // old quantity.
        QCOMPARE(data().state(), Dataset::State::Edit);
        QCOMPARE(
            fixture_->scalar(QStringLiteral("SELECT KOL_VO FROM PRIHOD WHERE IDNUM = ?"), {stored})
                .toDouble(),
            quantity);

        // Dropping the change removes what the post refused, and the same window can then be
        // closed.
        QVERIFY(data().cancel());
        QVERIFY(window().close());
        QVERIFY(!window().isVisible());
    }

    // The issue entry narrows the materials list; only the issues list puts
    // it back to the account the start-up opens it with.
    void closingTheIssuesListResetsTheMaterials_data() {
        QTest::addColumn<List>("list");
        QTest::addColumn<QVariant>("account");
        // The account is a QVariant so that it compares directly with the dataset parameter and
        // can be bound in the count.
        QTest::newRow("balances") << List::Ostatky << QVariant(QStringLiteral("1001"));
        QTest::newRow("receipts") << List::Prihod << QVariant(QStringLiteral("1001"));
        QTest::newRow("issues") << List::Rashod << QVariant(QStringLiteral("0000"));
    }

    void closingTheIssuesListResetsTheMaterials() {
        QFETCH(List, list);
        QFETCH(QVariant, account);
        // Narrows the materials by hand, in place of the issue entry dialog, so that all three
        // lists start from the same filter, 1001.
        QVERIFY(dm().FilterKart_Mat(QStringLiteral("1001")));
        open(list);
        QVERIFY(window().close());
        QCOMPARE(dm().quKart_Mat.param(QStringLiteral("P_BLS")), account);
        QVERIFY(dm().quKart_Mat.isOpen());
        // Shows that the rows were really read for the account; a parameter changed without
        // reading again would leave the old count.
        QCOMPARE(dm().quKart_Mat.recordCount(),
                 count(QStringLiteral("SELECT COUNT(*) FROM KART_MAT WHERE BLS = ?"), {account}));
    }
};

QTEST_MAIN(TestDocumentLists)
#include "test_document_lists.moc"
