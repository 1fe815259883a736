// The list-window shape: its keys (Ctrl alone where it says so), the
// navigator taken over for add, edit and delete, refresh, search, re-sorting,
// the close button at the right edge, closing with a pending row, and the
// placement and layout kept in the settings file.
#include "TypeText.h"
#include "WidgetFixture.h"
#include "support/ScriptedMessages.h"

#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/ListWindow.h"
#include "widgets/SearchDialog.h"

#include "platform/dataset/Abort.h"
#include "platform/dataset/DataSource.h"
#include "platform/settings/IniFile.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using widgets::DbNavigator;

namespace {

// A receipts list as the document windows build it; it records what its
// entry dialog and search were asked to do.
class ReceiptsList : public widgets::ListWindow {
public:
    // The settings go to the base window, and the transaction is only kept by reference for the
    // search dialog, so it must outlive the window. Both object names end up in settings keys:
    // TfmPrihod_ShowCmd for the window and TfmPrihod.dbgrPrihod_Columns for the grid.
    ReceiptsList(settings::IniFile& settings, fb::Transaction& transaction)
        : ListWindow(settings), transaction_(transaction) {
        setObjectName(QStringLiteral("TfmPrihod"));
        setWindowTitle(QStringLiteral("Корректировка прихода (Склад: 000001)"));
        grid()->setObjectName(QStringLiteral("dbgrPrihod"));
        grid()->setColumns({{"IDNUM", "№ п.п."},
                            {"NUM_DOK", "№ док."},
                            {"DATE_DOK", "Дата док."},
                            {"POLUCH", "Код получателя"},
                            {"KOD_MAT", "Код материала"},
                            {"NAIM_MAT", "Наимен. материала"},
                            {"KOL_VO", "Кол-во"}});
    }

    // The state the dataset had each time the entry dialog was shown.
    QList<Dataset::State> entries;
    // Counts search requests, including those where searchFor is unset and no dialog opens.
    int searches = 0;
    // Answers the search dialog with this text typed, when set.
    QString searchFor;
    // What the entry dialog does before it closes.
    std::function<void(Dataset&)> enter = [](Dataset& data) { data.cancel(); };

    // Counts the request, then, if a text is set, runs a real search dialog and hands it to
    // locateFromSearch(), which moves the list to the chosen row.
    void btnFindClick() override {
        ++searches;
        if (searchFor.isNull())
            return;
        widgets::SearchDialog dialog(transaction_, this);
        dialog.setTable(QStringLiteral("PRIHOD"));
        dialog.setGridColumns(
            {{"NUM_DOK", "№ докум."}, {"POLUCH", "Код получ."}, {"KOD_MAT", "Код материала"}});
        dialog.setSearchItems({{"№документа", "NUM_DOK"}});
        // Queued before the dialog runs, because the call below does not return until the dialog
        // is closed. The timer fires inside the dialog's event loop, types the text and presses
        // OK. With the dialog as context it cannot fire once the dialog is gone.
        QTimer::singleShot(0, &dialog, [&] {
            dialog.findEdit()->setText(searchFor);
            dialog.okButton()->click();
        });
        // The chosen record is looked up in the list by these two fields, not by the document
        // number that was typed. Both are among the dialog's grid columns.
        locateFromSearch(dialog, QStringLiteral("POLUCH; KOD_MAT"));
    }

protected:
    // Stands in for the entry form. The state is noted before enter() runs, since enter() usually
    // ends the edit and would leave only Browse to record.
    void showEntryDialog() override {
        entries << dataset()->state();
        enter(*dataset());
    }

private:
    fb::Transaction& transaction_;
};

} // namespace

// A test gets its own settings file in a temporary folder, an open dataset and a window not yet
// shown, so it can still change the window's state or dataset first. Effects are read from three
// places: what ReceiptsList recorded, the event counter, and the table itself through the fixture.
class TestWidgetsListWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WidgetFixture> fixture_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<settings::IniFile> ini_;
    std::unique_ptr<Dataset> receipts_;
    std::unique_ptr<dataset::DataSource> source_;
    std::unique_ptr<ReceiptsList> window_;
    // Collects messages instead of showing boxes that would block the run. The error box holds its
    // address from initTestCase() until cleanupTestCase() clears it.
    test::ScriptedMessages messages_;
    // Counts AfterOpen events. The open in init() is the first, so tests compare with an earlier
    // value rather than with zero.
    int opens_ = 0;

    Dataset& ds() { return *receipts_; }
    ReceiptsList& window() { return *window_; }

    // Also makes the second window in the placement tests. It shares ini_ and the source with the
    // first, so what the first saved on closing is what the second finds.
    std::unique_ptr<ReceiptsList> makeWindow() {
        auto window = std::make_unique<ReceiptsList>(*ini_, fixture_->transaction());
        window->setDataSource(source_.get());
        return window;
    }

    // Waits for the window to be active, not just visible, because the key tests depend on
    // keyboard focus.
    void showWindow() {
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    // Counts the whole table, whichever warehouse a row belongs to: 6 at the start, while the list
    // shows the 4 that match its parameter.
    int storedRows() {
        return fixture_->scalar(QStringLiteral("SELECT COUNT(*) FROM PRIHOD")).toInt();
    }

    // Column 1 is NUM_DOK in this window's grid, so the result is the document numbers from top to
    // bottom.
    QStringList numbers() {
        QStringList texts;
        QAbstractItemModel* model = window().grid()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 1).data().toString();
        return texts;
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<test::WidgetFixture>();
        widgets::DefaultErrorBox::setMessages(&messages_);
    }

    void init() {
        fixture_->reset();
        messages_.clear();
        dir_ = std::make_unique<QTemporaryDir>();
        // The file does not exist yet, so a window starts without stored placement and nothing
        // carries over from the test before.
        ini_ = std::make_unique<settings::IniFile>(dir_->filePath(QStringLiteral("Torvek.ini")));
        receipts_ = fixture_->makeReceipts();
        opens_ = 0;
        // Set before open(), so that the first open is counted.
        ds().setHandler(Dataset::Event::AfterOpen, [this](Dataset&) { ++opens_; });
        source_ = std::make_unique<dataset::DataSource>(receipts_.get());
        QVERIFY(ds().open());
        window_ = makeWindow();
    }

    // The window goes first, since it uses both the settings and the source; the folder goes last,
    // after the settings object whose file lies in it.
    void cleanup() {
        window_.reset();
        source_.reset();
        receipts_.reset();
        ini_.reset();
        dir_.reset();
    }

    void cleanupTestCase() {
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    void hasTheShapeOfAListWindow() {
        showWindow();
        // With nothing stored, the window opens maximized.
        QVERIFY(window().isMaximized());
        QCOMPARE(window().closeButton()->text(), QStringLiteral("&Закрыть"));
        QCOMPARE(window().refreshButton()->toolTip(), QStringLiteral("Обновить"));
        QCOMPARE(window().findButton()->toolTip(), QStringLiteral("Поиск"));
        QCOMPARE(window().navigator()->dataSource(), source_.get());
        QVERIFY(window().navigationPanel()->geometry().bottom() <
                window().grid()->geometry().top());
        QStringList panels;
        for (const QLabel* label : window().statusBar()->findChildren<QLabel*>())
            panels << label->text();
        QCOMPARE(panels, (QStringList{"<INS> вставить", "<Ctrl-DEL> удалить", "<Ctrl-E> редактир.",
                                      "<Ctrl-R> обновить", "<Ctrl-F> искать", "<Alt-F4> закрыть"}));
        QCOMPARE(window().grid()->model()->rowCount(), 4);
    }

    // An empty effect means that the key must do nothing. The rows show two rules: Insert and E
    // work with the extra modifiers tried here, while Delete, R and F need Ctrl and nothing else.
    void keys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("effect");
        const int ctrl = Qt::ControlModifier;
        const int shift = Qt::ShiftModifier;
        const int alt = Qt::AltModifier;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << 0 << "insert";
        QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << shift << "insert";
        QTest::newRow("Ctrl+Alt+Insert") << int(Qt::Key_Insert) << (ctrl | alt) << "insert";
        QTest::newRow("E") << int(Qt::Key_E) << 0 << "edit";
        QTest::newRow("Ctrl+E") << int(Qt::Key_E) << ctrl << "edit";
        QTest::newRow("Shift+E") << int(Qt::Key_E) << shift << "edit";
        // The letter on the same physical key as E. Its character code stands in for the key, and
        // keys() recognizes it by its range.
        QTest::newRow("E of the Russian layout") << int(u'У') << 0 << "edit";
        QTest::newRow("Ctrl+Delete") << int(Qt::Key_Delete) << ctrl << "delete";
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << "";
        QTest::newRow("Ctrl+Shift+Delete") << int(Qt::Key_Delete) << (ctrl | shift) << "";
        QTest::newRow("Ctrl+Alt+Delete") << int(Qt::Key_Delete) << (ctrl | alt) << "";
        QTest::newRow("Ctrl+R") << int(Qt::Key_R) << ctrl << "refresh";
        QTest::newRow("Ctrl+R of the Russian layout") << int(u'К') << ctrl << "refresh";
        QTest::newRow("R") << int(Qt::Key_R) << 0 << "";
        QTest::newRow("Ctrl+Shift+R") << int(Qt::Key_R) << (ctrl | shift) << "";
        QTest::newRow("Ctrl+Alt+R") << int(Qt::Key_R) << (ctrl | alt) << "";
        QTest::newRow("Ctrl+F") << int(Qt::Key_F) << ctrl << "search";
        QTest::newRow("Ctrl+Alt+F") << int(Qt::Key_F) << (ctrl | alt) << "";
        QTest::newRow("Ctrl+Shift+F") << int(Qt::Key_F) << (ctrl | shift) << "";
        QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << "close";
    }

    // Presses one key in the grid, then gathers every effect that can be observed and compares the
    // joined list. A key that did two things would give, say, "insert,refresh" and fail.
    void keys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, effect);
        showWindow();
        QVERIFY(ds().moveTo(1)); // row 2 can be deleted
        // A refresh is recognized by the dataset opening once more after this point.
        const int opens = opens_;
        window().grid()->setFocus();
        // У is 0x423 and К is 0x41A, both inside this range. Latin letters lie below it and Qt's
        // codes for Insert, Delete and Esc far above, so no other key in the table comes here.
        if (key >= 0x400 && key < 0x500) // a Cyrillic letter
            test::russianKey(window().grid(), QChar(key).toLower(),
                             Qt::KeyboardModifiers(modifiers));
        else
            QTest::keyClick(window().grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        QStringList effects;
        // Exactly one entry in the Insert state counts as an insert; whatever else was recorded is
        // called an edit, and the last check of the test narrows that to a single Edit.
        if (!window().entries.isEmpty())
            effects << (window().entries == QList{Dataset::State::Insert} ? "insert" : "edit");
        // The table starts with 6 rows, so 5 means that one was really deleted from the database
        // and not just from the list.
        if (storedRows() == 5)
            effects << "delete";
        if (opens_ > opens)
            effects << "refresh";
        if (window().searches > 0)
            effects << "search";
        if (!window().isVisible())
            effects << "close";
        QCOMPARE(effects.join(u','), effect);
        if (effect == "edit")
            QCOMPARE(window().entries, QList{Dataset::State::Edit});
    }

    void aReadOnlyDatasetIgnoresAddEditAndDelete() {
        std::unique_ptr<Dataset> readOnly = fixture_->makeReadOnlyReceipts();
        QVERIFY(readOnly->open());
        // Swapped in before the window is shown; the window reaches its dataset through the
        // source, so nothing else has to change.
        source_->setDataset(readOnly.get());
        showWindow();
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Insert, Qt::NoModifier},
                                             {Qt::Key_E, Qt::NoModifier},
                                             {Qt::Key_Delete, Qt::ControlModifier}})
            QTest::keyClick(window().grid(), key, modifiers);
        QVERIFY(window().entries.isEmpty());
        // All 6 rows are still stored, so Ctrl+Delete did not reach the table.
        QCOMPARE(storedRows(), 6);
        QCOMPARE(readOnly->state(), Dataset::State::Browse);
    }

    void navigatorButtonsRunTheWindowsOwnPaths() {
        showWindow();
        QVERIFY(ds().moveTo(1));
        // Starts at a count no dataset can have, so the check below also fails if the dialog never
        // ran.
        int rowsWhileEntering = -1;
        window().enter = [&](Dataset& data) {
            rowsWhileEntering = data.recordCount();
            data.cancel();
        };
        QTest::mouseClick(window().navigator()->button(DbNavigator::Button::Insert),
                          Qt::LeftButton);
        QCOMPARE(window().entries, QList{Dataset::State::Insert});
        QCOMPARE(rowsWhileEntering, 5); // one new row: the navigator did not insert again
        QCOMPARE(ds().state(), Dataset::State::Browse);
        QTest::mouseClick(window().navigator()->button(DbNavigator::Button::Edit), Qt::LeftButton);
        QCOMPARE(window().entries, (QList{Dataset::State::Insert, Dataset::State::Edit}));
        QTest::mouseClick(window().navigator()->button(DbNavigator::Button::Delete),
                          Qt::LeftButton);
        // The table goes from 6 rows to 5 and the list from 4 to 3. The cancelled insert before it
        // left no trace in either.
        QCOMPARE(storedRows(), 5);
        QCOMPARE(ds().recordCount(), 3);
        QTest::mouseClick(window().navigator()->button(DbNavigator::Button::Next), Qt::LeftButton);
        // Next is not one of the buttons the window takes over; it still moves the dataset, here
        // to the last of the three rows left.
        QCOMPARE(ds().recNo(), 2);
    }

    void anEntryDialogThatPostsLeavesTheRowInTheList() {
        showWindow();
        // Fills in the row and posts it, as an accepted form would, instead of the default cancel.
        window().enter = [](Dataset& data) {
            data.setValue(u"IDNUM", 10);
            data.setValue(u"NUM_DOK", QStringLiteral("П-10"));
            data.setValue(u"POLUCH", QStringLiteral("000001"));
            data.setValue(u"OT_PERIOD", QDate(2001, 3, 1));
            data.post();
        };
        QTest::keyClick(window().grid(), Qt::Key_Insert);
        QCOMPARE(storedRows(), 7);
        // The table grows from 6 to 7 and the list from 4 to 5: the window neither cancels nor
        // repeats a post made by the dialog.
        QCOMPARE(window().grid()->model()->rowCount(), 5);
    }

    void refreshKeepsOrderAndParametersAndGoesToTheFirstRow() {
        showWindow();
        const QHeaderView* titles = window().grid()->horizontalHeader();
        // The window connects title clicks to sorting by itself; the test makes no connection.
        // Column 5 is NAIM_MAT.
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(5) + 5, titles->height() / 2));
        QCOMPARE(numbers(), (QStringList{"П-4", "П-2", "П-3", "П-1"})); // by NAIM_MAT
        // Away from the first row, so that ending on row 0 proves the refresh moved there.
        QVERIFY(ds().moveTo(2));
        // Changes the table behind the dataset's back, so only a fresh read can show it. П-1 now
        // sorts as "Болт", just ahead of "Болт М8" of П-2, and moves from last place to second.
        fixture_->exec(QStringLiteral("UPDATE PRIHOD SET NAIM_MAT = 'Болт' WHERE IDNUM = 1"));
        QTest::mouseClick(window().refreshButton(), Qt::LeftButton);
        QCOMPARE(numbers(), (QStringList{"П-4", "П-1", "П-2", "П-3"}));
        QCOMPARE(ds().recNo(), 0);
        QCOMPARE(window().grid()->currentIndex().row(), 0);
        QCOMPARE(ds().param(QStringLiteral("PAR_SKLAD")).toString(), QStringLiteral("000001"));
    }

    void searchLocatesTheChosenRow_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::newRow("found") << "П-3" << 2;
        // П-6 is stored but belongs to another warehouse, so the dialog can find it while the list
        // cannot. The list must then stay on row 1.
        QTest::newRow("another warehouse") << "П-6" << 1;
    }

    void searchLocatesTheChosenRow() {
        QFETCH(QString, typed);
        QFETCH(int, row);
        showWindow();
        // Starting on row 1 keeps the two cases apart: a hit moves to row 2, a miss stays.
        QVERIFY(ds().moveTo(1));
        window().searchFor = typed;
        QTest::keyClick(window().grid(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(window().searches, 1);
        QCOMPARE(ds().recNo(), row);
        // Choosing a record that is not in the list is no error, so no message may appear in
        // either case.
        QVERIFY(messages_.shown().isEmpty());
    }

    void closeButtonStaysAtTheRightEdge_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 640;
        QTest::newRow("wide") << 1100;
        QTest::newRow("very narrow") << 520;
    }

    void closeButtonStaysAtTheRightEdge() {
        QFETCH(int, width);
        // A maximized window would not take the size asked for below.
        window().setWindowState(Qt::WindowNoState);
        showWindow();
        window().resize(width, 400);
        // The window system may apply the new size later, so the width is polled; the pending
        // events then let the panel place its button.
        QTRY_COMPARE(window().width(), width);
        QApplication::processEvents();
        const QWidget* panel = window().navigationPanel();
        const QRect button = window().closeButton()->geometry();
        QCOMPARE(panel->width(), width);
        // The button keeps a gap of 10 pixels to the edge. At a width of 640, a button 80 wide
        // would start at 640 - 80 - 10 = 550.
        QCOMPARE(button.left(), panel->width() - button.width() - 10);
        // Nothing else of the panel lies under it.
        for (const QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child != window().closeButton())
                QVERIFY2(!child->geometry().intersects(button), qPrintable(child->objectName()));
    }

    void closingPostsAPendingRow() {
        showWindow();
        QVERIFY(ds().edit());
        ds().setValue(u"NAIM_MAT", QStringLiteral("Кабель алюминиевый"));
        QTest::keyClick(window().grid(), Qt::Key_Escape);
        QVERIFY(!window().isVisible());
        // Read from the table rather than from the dataset, to show that closing posted the edit.
        // The dataset stood on its first row, which has IDNUM 1.
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 1"))
                     .toString(),
                 QStringLiteral("Кабель алюминиевый"));
    }

    void aRefusedPostKeepsTheWindowOpen() {
        showWindow();
        // Plays a check that reports its own error and then stops the post with Abort.
        ds().setHandler(Dataset::Event::BeforePost, [this](Dataset&) {
            messages_.error(QStringLiteral("Код материала не может быть пустым"));
            throw dataset::Abort();
        });
        QVERIFY(ds().edit());
        ds().setValue(u"KOD_MAT", QString());
        QTest::mouseClick(window().closeButton(), Qt::LeftButton);
        QVERIFY(window().isVisible());
        QCOMPARE(ds().state(), Dataset::State::Edit);
        // Exactly one message: the window must take the Abort silently and not report the failure
        // a second time.
        QCOMPARE(messages_.texts(), QStringList{"Код материала не может быть пустым"});
        // A close that was refused must not save the placement either.
        QVERIFY(!ini_->contains(QStringLiteral("Main"), QStringLiteral("TfmPrihod_ShowCmd")));
        // With the check removed and the edit cancelled nothing is pending, so the window can now
        // be closed.
        ds().setHandler(Dataset::Event::BeforePost, nullptr);
        QVERIFY(ds().cancel());
        window().close();
        QVERIFY(!window().isVisible());
    }

    void placementAndLayoutAreKeptInTheSettingsFile() {
        window().setWindowState(Qt::WindowNoState);
        window().setGeometry(30, 40, 700, 380);
        showWindow();
        QHeaderView* titles = window().grid()->horizontalHeader();
        titles->moveSection(titles->visualIndex(5), 0);
        titles->resizeSection(5, 222);
        // Taken after showing, since the window system may have shifted the window from the place
        // asked for.
        const QRect placed = window().geometry();
        window().close();

        // Read anew from disk, which proves that closing wrote the file and did not just change
        // the values in memory.
        settings::IniFile reread(ini_->path());
        QVERIFY(reread.load());
        // "1" stands for a normal window; aMaximizedWindowOpensMaximizedAgain() expects "3" for a
        // maximized one.
        QCOMPARE(reread.value(QStringLiteral("Main"), QStringLiteral("TfmPrihod_ShowCmd")),
                 QStringLiteral("1"));
        // Stored as left, top, right, bottom, with the last two just past the window.
        // QRect::right() is left + width - 1, hence the + 1: a window at 30, 40 of 700 by 380
        // gives 30,40,730,420.
        QCOMPARE(reread.value(QStringLiteral("Main"), QStringLiteral("TfmPrihod_NormPos")),
                 QStringLiteral("%1,%2,%3,%4")
                     .arg(placed.left())
                     .arg(placed.top())
                     .arg(placed.right() + 1)
                     .arg(placed.bottom() + 1));
        // The grid's key carries the window's name before a dot, so grids of the same name in
        // different windows keep separate layouts.
        QVERIFY(reread.value(QStringLiteral("Main"), QStringLiteral("TfmPrihod.dbgrPrihod_Columns"))
                    .startsWith(QStringLiteral("NAIM_MAT:222;IDNUM:")));

        std::unique_ptr<ReceiptsList> again = makeWindow();
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        QVERIFY(!again->isMaximized());
        QCOMPARE(again->geometry(), placed);
        QCOMPARE(again->grid()->horizontalHeader()->logicalIndex(0), 5);
        QCOMPARE(again->grid()->horizontalHeader()->sectionSize(5), 222);
        again->close();
    }

    void aMaximizedWindowOpensMaximizedAgain() {
        showWindow();
        window().close();
        QCOMPARE(ini_->value(QStringLiteral("Main"), QStringLiteral("TfmPrihod_ShowCmd")),
                 QStringLiteral("3"));
        std::unique_ptr<ReceiptsList> again = makeWindow();
        // Clears the state a new window starts with, so being maximized after show() can only come
        // from the stored value.
        again->setWindowState(Qt::WindowNoState);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        QVERIFY(again->isMaximized());
    }
};

QTEST_MAIN(TestWidgetsListWindow)
#include "test_widgets_list_window.moc"
