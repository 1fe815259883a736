// The storekeeper's desk on the demo database: the current pane and the
// navigator, the keys, add, edit and delete through the entry dialog, the
// pop-up and input menus, sorting, refreshing, the warehouse change, the
// totals labels and single-warehouse mode.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include "app/MainMenu.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>

using namespace torvek;
using app::MainPane;
using dataset::Dataset;

// Lets a pane be a column of a test's data table and come back through QFETCH.
Q_DECLARE_METATYPE(torvek::app::MainPane)

namespace {

const QString deleteQuestion = QStringLiteral("Удалить запись?");
// The entry dialogs of the four panes.
const QStringList entryDialogNames{"fmCorrKart_Post", "fmCorrRashod", "fmCorrOstatky",
                                   "fmCorrPrihod"};

// What the entry dialog saw while it was open; the test's action answers it.
struct EntrySeen {
    // Stays false when the action opened no entry dialog; the other members then keep their
    // defaults.
    bool shown = false;
    QString dialog;
    Dataset::State state = Dataset::State::Inactive;
    // The dataset of the pane that was current when the dialog appeared, not one asked of the
    // dialog.
    Dataset* dataset = nullptr;
};

// Gives null when no modal window is open or when it is some other dialog, so callers can poll it
// at any moment.
QDialog* openEntryDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog && entryDialogNames.contains(dialog->objectName()) ? dialog : nullptr;
}

// The catalogue cards and the document dialogs name their buttons apart.
void clickButton(QDialog& dialog, const char* name) {
    // For btnOk the button named btnOk is tried first, then bbtnOk.
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button)
        button = dialog.findChild<QPushButton*>(QLatin1Char('b') + QString::fromLatin1(name));
    // QVERIFY returns from this helper alone: the failure is recorded, but the calling test goes
    // on.
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Drives the real main window with keys and mouse clicks and checks the datasets behind it. One
// database serves the whole class, so a change that a test commits stays for those after it, while
// init() gives each test its own settings, session and window. A test calls start() first, then
// focus() for the pane it needs, and wraps any action that may open an entry dialog in
// withEntryDialog().
class TestMainWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<test::StartupFixture> fixture_;

    app::TfmMain& window() { return fixture_->window(); }
    // Valid only after window() has been called, since that call creates the data module together
    // with the window.
    data::TdmMain& dm() { return fixture_->dm(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }
    widgets::DbGrid* grid(MainPane pane) { return window().grid(pane); }

    // Settings must be on disk before the first window() call, which passes their path to the new
    // window. The extra keys are written after the desk's and so replace them, as the
    // single-warehouse test does with laOneAllSklad.
    void start(const QList<std::pair<QString, QString>>& extra = {}) {
        fixture_->deskSettings(database_->path());
        fixture_->settings(extra);
        QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
        // Any message during the start would also mix with those a test counts later.
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        window().show();
        window().activateWindow();
        // Keyboard focus goes to widgets of the active window, so the tests wait for it before
        // they send keys.
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    // Makes a pane the current one as a user would, by giving its grid the focus.
    void focus(MainPane pane) {
        // A closed modal dialog leaves no active window without a window manager.
        window().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
        grid(pane)->setFocus(Qt::OtherFocusReason);
        // The current grid follows focus events, so it is polled until it changes and not compared
        // once.
        QTRY_COMPARE(window().currentGrid(), grid(pane));
    }

    // Runs a user action; an entry dialog it opens is recorded and then
    // answered by `answer` (Cancel when none is given).
    EntrySeen withEntryDialog(const std::function<void()>& action,
                              const std::function<void(QDialog&, Dataset&)>& answer = {}) {
        // A modal dialog keeps the action from returning until it closes, so the answer has to
        // come from inside its event loop. A timer with interval zero fires there, finds the
        // dialog and runs the answer. When nothing opens, the action returns and the result still
        // says shown is false.
        EntrySeen seen;
        QTimer watcher;
        watcher.setInterval(0);
        connect(&watcher, &QTimer::timeout, this, [&] {
            QDialog* dialog = openEntryDialog();
            if (!dialog || seen.shown)
                return;
            // Set before the answer runs: a click in it may process events and fire the timer
            // again, and the dialog must be answered once.
            seen.shown = true;
            seen.dialog = dialog->objectName();
            seen.dataset = window().currentGrid()->dataset();
            seen.state = seen.dataset->state();
            if (answer)
                answer(*dialog, *seen.dataset);
            else
                clickButton(*dialog, "btnCancel");
        });
        watcher.start();
        action();
        // One more pass over the events lets the watcher catch a dialog that did not hold up the
        // action.
        QCoreApplication::processEvents();
        watcher.stop();
        return seen;
    }

    // Takes one field from each row as text, in the dataset's present order, so two calls can be
    // compared to see whether the order changed.
    QStringList column(Dataset& data, const QString& field) {
        QStringList values;
        const int index = data.fieldNames().indexOf(field);
        for (int row = 0; row < data.recordCount(); ++row)
            values << data.rowValue(row, index).toString();
        return values;
    }

    // Clicks a column heading found by its text. The section is shown and scrolled into view
    // first, because a mouse click needs a point inside the viewport.
    void clickTitle(widgets::DbGrid& target, const QString& title) {
        QHeaderView* titles = target.horizontalHeader();
        for (int column = 0; column < target.model()->columnCount(); ++column)
            if (target.model()->headerData(column, Qt::Horizontal).toString() == title) {
                target.horizontalHeader()->setSectionHidden(column, false);
                target.scrollTo(target.model()->index(0, column));
                // Ten pixels in from the left edge, to keep clear of the border where a press
                // would start resizing.
                const int x = titles->sectionViewportPosition(column) + 10;
                QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                                  QPoint(x, titles->height() / 2));
                return;
            }
        // Reached when no heading matched, as the loop returns after its click.
        QFAIL(qPrintable(QStringLiteral("no title ") + title));
    }

    // Scrolls first, since the cell's rectangle is in viewport coordinates and a row out of view
    // could not be hit.
    void clickRow(widgets::DbGrid& target, int row) {
        target.scrollTo(target.model()->index(row, 0));
        QTest::mouseClick(target.viewport(), Qt::LeftButton, {},
                          target.visualRect(target.model()->index(row, 0)).center());
    }

private Q_SLOTS:
    // Created once for the class; its content is shared by all the tests below.
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true, true});
    }
    void cleanupTestCase() { database_.reset(); }

    void init() {
        fixture_ = std::make_unique<test::StartupFixture>();
        // Default error boxes report to the scripted messages too, so an unexpected error becomes
        // a text the test can compare.
        widgets::DefaultErrorBox::setMessages(&fixture_->messages());
    }
    void cleanup() {
        if (fixture_ && fixture_->window().isVisible()) {
            // Closing the window may ask for confirmation; the yes is put in place beforehand so
            // that the close goes through.
            fixture_->messages().answer({true});
            fixture_->window().close();
        }
        // The box holds a pointer into the fixture, so it is cleared before the fixture goes.
        widgets::DefaultErrorBox::setMessages(nullptr);
        fixture_.reset();
    }

    // The titles stand in the order of the model's columns, which is the order the test compares.
    void panesShowTheirColumns_data() {
        QTest::addColumn<MainPane>("pane");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("warehouses") << MainPane::Sklad << QStringList{"Код склада", "Наименование"};
        QTest::newRow("balances") << MainPane::Ostatky
                                  << QStringList{"Код материала",   "Наимен. материала",
                                                 "Цена, руб. коп.", "Кол-во",
                                                 "Сумма",           "Стеллаж",
                                                 "Ячейка"};
        QTest::newRow("issues") << MainPane::Rashod
                                << QStringList{"№ док.",
                                               "Дата док.",
                                               "№ док. п.п.",
                                               "Код отправителя",
                                               "Отправитель",
                                               "Код получателя",
                                               "Получатель",
                                               "Код ответ. за пост.",
                                               "Ответственный",
                                               "Код материала",
                                               "Наим. материала",
                                               "Кол-во по докум.",
                                               "Кол-во",
                                               "Цена",
                                               "Сумма",
                                               "Ставка НДС",
                                               "Корр. счет",
                                               "Вид операции",
                                               "Код аналитич. учета"};
        QTest::newRow("receipts") << MainPane::Prihod
                                  << QStringList{"№ докум.",
                                                 "Дата докум.",
                                                 "№ док. п.п.",
                                                 "Получатель",
                                                 "Код получателя",
                                                 "Код поставщика",
                                                 "Поставщик",
                                                 "Код материала",
                                                 "Наим. материала",
                                                 "Кол-во по докум.",
                                                 "Кол-во",
                                                 "Цена",
                                                 "Сумма",
                                                 "Вид операции",
                                                 "Страховая компания",
                                                 "Код аналитич. учета",
                                                 "Корр. счет",
                                                 "№ сопр. док.",
                                                 "№ плат. док.",
                                                 "Ставка НДС, %"};
    }

    void panesShowTheirColumns() {
        QFETCH(MainPane, pane);
        QFETCH(QStringList, titles);
        start();
        QStringList shown;
        for (int column = 0; column < grid(pane)->model()->columnCount(); ++column)
            shown << grid(pane)->model()->headerData(column, Qt::Horizontal).toString();
        // Compares the whole list, so a missing, extra or moved column fails as well as a changed
        // title.
        QCOMPARE(shown, titles);
        QVERIFY(grid(pane)->dataset()->recordCount() > 0);
        // A title alone is not enough: each column must also be bound to a field.
        for (int column = 0; column < grid(pane)->model()->columnCount(); ++column)
            QVERIFY2(!grid(pane)->fieldAt(column).isEmpty(), qPrintable(titles[column]));
    }

    // The effect names what the key must do; an empty one means that it must do nothing. Insert
    // and E work with Shift or Ctrl as well, while delete and refresh want Ctrl and no further
    // modifier. The last four rows send working keys before any pane has had the focus.
    void keys_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("effect");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const Qt::KeyboardModifiers ctrlShift = ctrl | shift;
        QTest::newRow("Insert") << true << int(Qt::Key_Insert) << none << "insert";
        QTest::newRow("Shift+Insert") << true << int(Qt::Key_Insert) << shift << "insert";
        QTest::newRow("Ctrl+Insert") << true << int(Qt::Key_Insert) << ctrl << "insert";
        QTest::newRow("E") << true << int(Qt::Key_E) << none << "edit";
        QTest::newRow("Ctrl+E") << true << int(Qt::Key_E) << ctrl << "edit";
        QTest::newRow("Shift+E") << true << int(Qt::Key_E) << shift << "edit";
        QTest::newRow("Ctrl+Delete") << true << int(Qt::Key_Delete) << ctrl << "delete";
        QTest::newRow("Ctrl+Shift+Delete") << true << int(Qt::Key_Delete) << ctrlShift << "";
        QTest::newRow("Delete") << true << int(Qt::Key_Delete) << none << "";
        QTest::newRow("Ctrl+R") << true << int(Qt::Key_R) << ctrl << "refresh";
        QTest::newRow("Ctrl+Shift+R") << true << int(Qt::Key_R) << ctrlShift << "";
        QTest::newRow("Ctrl+Alt+R") << true << int(Qt::Key_R) << (ctrl | Qt::AltModifier) << "";
        QTest::newRow("Insert before any focus") << false << int(Qt::Key_Insert) << none << "";
        QTest::newRow("E before any focus") << false << int(Qt::Key_E) << none << "";
        QTest::newRow("Ctrl+Delete before any focus") << false << int(Qt::Key_Delete) << ctrl << "";
        QTest::newRow("Ctrl+R before any focus") << false << int(Qt::Key_R) << ctrl << "";
    }

    // Sends one key and checks all the effects together, so a key that does the wrong thing is
    // caught as well as one that does nothing.
    void keys() {
        QFETCH(bool, focused);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, effect);
        start();
        Dataset& receipts = dm().quPrihod;
        if (focused)
            focus(MainPane::Prihod);
        else
            QVERIFY(!window().currentGrid());
        // With no current pane the key goes to the window itself, as there is no focused grid to
        // take it.
        QWidget* target = focused ? static_cast<QWidget*>(grid(MainPane::Prihod))
                                  : static_cast<QWidget*>(&window());
        const int rows = receipts.recordCount();
        // Made after the start, so the first reading of the rows is not counted as a refresh.
        QSignalSpy reread(&receipts, &Dataset::rowsReset);
        // The delete question is answered with no, which keeps the row count the same for every
        // row of the table.
        messages().answer({false});

        const EntrySeen seen =
            withEntryDialog([&] { QTest::keyClick(target, Qt::Key(key), modifiers); });

        QCOMPARE(seen.shown, effect == "insert" || effect == "edit");
        if (seen.shown) {
            QCOMPARE(seen.dataset, &receipts);
            QCOMPARE(seen.state,
                     effect == "insert" ? Dataset::State::Insert : Dataset::State::Edit);
        }
        QCOMPARE(messages().texts(),
                 effect == "delete" ? QStringList{deleteQuestion} : QStringList{});
        // The dialog was cancelled, so a started insert or edit has to be undone and leave neither
        // an open state nor an extra row.
        QCOMPARE(receipts.state(), Dataset::State::Browse);
        QCOMPARE(receipts.recordCount(), rows);
        // Closing the dialog activates the window, which reads the panes again.
        if (!seen.shown)
            QCOMPARE(!reread.isEmpty(), effect == "refresh");
        QVERIFY(window().isVisible());
    }

    void navigatorFollowsTheFocusedPane() {
        start();
        // Before any pane has the focus the navigator has no data to act on.
        QVERIFY(!window().navigator()->dataSource());
        for (const app::MainPaneSpec& spec : app::mainPanes()) {
            focus(spec.pane);
            // The spec's source is a pointer to a member of the data module, so the comparison is
            // by address: the navigator must hold that very source, not one like it.
            QCOMPARE(window().navigator()->dataSource(), &(dm().*spec.source));
        }
        // The navigator's insert and edit run the window's add and edit.
        focus(MainPane::Ostatky);
        using Button = widgets::DbNavigator::Button;
        const EntrySeen inserted = withEntryDialog([&] {
            QTest::mouseClick(window().navigator()->button(Button::Insert), Qt::LeftButton);
        });
        QVERIFY(inserted.shown);
        QCOMPARE(inserted.dataset, &dm().quOstatky);
        QCOMPARE(inserted.state, Dataset::State::Insert);
        const EntrySeen edited = withEntryDialog(
            [&] { QTest::mouseClick(window().navigator()->button(Button::Edit), Qt::LeftButton); });
        QCOMPARE(edited.state, Dataset::State::Edit);
        // Delete asks and is refused, so the balances keep their row for the move checked below.
        messages().answer({false});
        QTest::mouseClick(window().navigator()->button(Button::Delete), Qt::LeftButton);
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
        QCOMPARE(dm().quOstatky.state(), Dataset::State::Browse);
        // Moving buttons act as usual.
        const int row = dm().quOstatky.recNo();
        // Next needs a row after the current one; the record number must then grow by exactly one.
        QTest::mouseClick(window().navigator()->button(Button::Next), Qt::LeftButton);
        QCOMPARE(dm().quOstatky.recNo(), row + 1);
    }

    // Takes one warehouse through its whole life: a refused and then a successful insert, an edit,
    // a cancelled edit and the deletion. The last step restores the row count, so later tests find
    // the warehouses as they were.
    void addAndEditPostThroughTheEntryDialog() {
        start();
        focus(MainPane::Sklad);
        Dataset& warehouses = dm().quKart_Post;
        const int rows = warehouses.recordCount();

        // A refused post keeps the dialog open with the typed row.
        bool stayedOpen = false;
        EntrySeen seen =
            withEntryDialog([&] { QTest::keyClick(grid(MainPane::Sklad), Qt::Key_Insert); },
                            [&](QDialog& dialog, Dataset& data) {
                                // The name is left out on purpose, which makes the first OK fail.
                                // The values go straight into the dataset, not through the
                                // dialog's fields.
                                data.setValue(u"SKLAD", QStringLiteral("000099"));
                                data.setValue(u"VID_POST", QStringLiteral("001"));
                                clickButton(dialog, "btnOk");
                                // Has to be noted while the dialog is open, as the second OK
                                // closes it before the checks outside run.
                                stayedOpen =
                                    dialog.isVisible() && data.state() == Dataset::State::Insert;
                                data.setValue(u"NAIM", QStringLiteral("Склад инструмента"));
                                clickButton(dialog, "btnOk");
                            });
        QVERIFY(seen.shown);
        QVERIFY(stayedOpen);
        // Exactly one message: the first OK was refused and the second one passed in silence.
        QCOMPARE(messages().texts(),
                 QStringList{"Наименование получателя/поставщика не может быть пустым"});
        QVERIFY(!openEntryDialog());
        QCOMPARE(warehouses.state(), Dataset::State::Browse);
        QCOMPARE(warehouses.recordCount(), rows + 1);
        // locate() also makes the found row current, so the edit that follows works on the new
        // warehouse.
        QVERIFY(warehouses.locate(QStringLiteral("SKLAD"), {QStringLiteral("000099")}));
        QCOMPARE(warehouses.value(u"NAIM").toString(), QStringLiteral("Склад инструмента"));

        // Editing posts the change; the row read again from the database has it.
        messages().clear();
        seen = withEntryDialog([&] { QTest::keyClick(grid(MainPane::Sklad), Qt::Key_E); },
                               [&](QDialog& dialog, Dataset& data) {
                                   data.setValue(u"NAIM", QStringLiteral("Склад оснастки"));
                                   clickButton(dialog, "btnOk");
                               });
        QCOMPARE(seen.state, Dataset::State::Edit);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
        // Ctrl+R reads the rows again, so the name compared next comes from the database and not
        // from the edited buffer.
        QTest::keyClick(grid(MainPane::Sklad), Qt::Key_R, Qt::ControlModifier);
        // The refresh may leave another row current, so the warehouse is looked up again.
        QVERIFY(warehouses.locate(QStringLiteral("SKLAD"), {QStringLiteral("000099")}));
        QCOMPARE(warehouses.value(u"NAIM").toString(), QStringLiteral("Склад оснастки"));

        // Cancel leaves the row as it was.
        withEntryDialog([&] { QTest::keyClick(grid(MainPane::Sklad), Qt::Key_E); },
                        [&](QDialog& dialog, Dataset& data) {
                            data.setValue(u"NAIM", QStringLiteral("Не сохранять"));
                            clickButton(dialog, "btnCancel");
                        });
        QCOMPARE(warehouses.state(), Dataset::State::Browse);
        // The rejected name must be gone from the current row, which shows that Cancel undid the
        // typed value and did not just close the dialog.
        QCOMPARE(warehouses.value(u"NAIM").toString(), QStringLiteral("Склад оснастки"));

        // The new warehouse is unused, so it may go.
        messages().clear();
        // The yes must be scripted before the key is pressed, since the question comes up while
        // the key is being handled.
        messages().answer({true});
        QTest::keyClick(grid(MainPane::Sklad), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
        QCOMPARE(warehouses.recordCount(), rows);
        QVERIFY(!warehouses.locate(QStringLiteral("SKLAD"), {QStringLiteral("000099")}));
    }

    // The yes case really removes a receipt from the shared database, so the tests below work with
    // one receipt less.
    void deleteAsksFirst_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes deletes") << true;
        QTest::newRow("no keeps") << false;
    }

    void deleteAsksFirst() {
        QFETCH(bool, answer);
        start();
        focus(MainPane::Prihod);
        Dataset& receipts = dm().quPrihod;
        clickRow(*grid(MainPane::Prihod), 1);
        // The key is kept before the deletion, because afterwards another row is current.
        const QVariant idnum = receipts.value(u"IDNUM");
        const int rows = receipts.recordCount();
        messages().answer({answer});
        QTest::keyClick(grid(MainPane::Prihod), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
        QCOMPARE(receipts.recordCount(), answer ? rows - 1 : rows);
        // What the database holds after the commit.
        QTest::keyClick(grid(MainPane::Prihod), Qt::Key_R, Qt::ControlModifier);
        // After yes the search must fail, after no it must succeed. For yes, answer is true and
        // the expected result of locate() is false.
        QCOMPARE(receipts.locate(QStringLiteral("IDNUM"), {idnum}), !answer);
    }

    // Starts as a user whose role may only read, then tries add, edit and delete in each pane by
    // key and by menu. None may open a dialog, change the state or lose a row.
    void readOnlyPanesIgnoreChanges() {
        // Granted before the start, since the session names this role when it connects. The grant
        // stays in the shared database.
        database_->execute({QStringLiteral("GRANT TORVEK_READER TO KONTROLER")});
        start({{test::captionKey("laDBNameUser"), QStringLiteral("KONTROLER")},
               {test::captionKey("laDBRole"), QStringLiteral("TORVEK_READER")}});
        for (const app::MainPaneSpec& spec : app::mainPanes()) {
            focus(spec.pane);
            Dataset& data = *grid(spec.pane)->dataset();
            QVERIFY2(data.isReadOnly(), spec.grid);
            const int rows = data.recordCount();
            for (const auto& [key, modifiers] :
                 {std::pair{Qt::Key_Insert, Qt::KeyboardModifiers()},
                  std::pair{Qt::Key_E, Qt::KeyboardModifiers()},
                  std::pair{Qt::Key_Delete, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
                const EntrySeen seen =
                    withEntryDialog([&] { QTest::keyClick(grid(spec.pane), key, modifiers); });
                QVERIFY2(!seen.shown, spec.grid);
            }
            // The first three menu items are add, edit and delete. They are triggered directly, so
            // the test does not depend on whether the menu can be opened.
            const EntrySeen fromMenu = withEntryDialog([&] {
                window().popupMenu(spec.pane)->actions().at(0)->trigger();
                window().popupMenu(spec.pane)->actions().at(1)->trigger();
                window().popupMenu(spec.pane)->actions().at(2)->trigger();
            });
            QVERIFY2(!fromMenu.shown, spec.grid);
            QCOMPARE(data.state(), Dataset::State::Browse);
            QCOMPARE(data.recordCount(), rows);
        }
        // Delete must not even ask on a read-only pane, so no message at all is expected.
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'|')));
    }

    void sortingSurvivesRefresh() {
        start();
        Dataset& issues = dm().quRashod;
        // The order before the click, kept to prove below that the click changed something.
        const QStringList byKey = column(issues, QStringLiteral("IDNUM"));
        clickTitle(*grid(MainPane::Rashod), QStringLiteral("Получатель"));
        // The sort is part of the query text, so reading the rows again keeps it without further
        // work in the grid.
        QVERIFY(issues.selectSql().trimmed().endsWith(QStringLiteral("ORDER BY NAIM_POLUCH")));
        const QStringList sorted = column(issues, QStringLiteral("IDNUM"));
        // If both orders were equal, the later comparisons would pass even when sorting did
        // nothing.
        QVERIFY2(sorted != byKey, "the demo issues are not already in recipient order");
        const QStringList names = column(issues, QStringLiteral("NAIM_POLUCH"));
        // Equal recipients stand together.
        QStringList seen;
        // Checks that equal names are adjacent and not that they are alphabetical, as the
        // database's collation need not match Qt's. For A, A, B, A the last A fails, because A was
        // already seen and is not the previous name.
        for (const QString& name : names) {
            if (!seen.isEmpty() && seen.last() == name)
                continue;
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen << name;
        }

        focus(MainPane::Rashod);
        QTest::keyClick(grid(MainPane::Rashod), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(column(issues, QStringLiteral("IDNUM")), sorted);
        // The button is a second way to refresh and must keep the order just as Ctrl+R does.
        QTest::mouseClick(window().refreshButton(), Qt::LeftButton);
        QCOMPARE(column(issues, QStringLiteral("IDNUM")), sorted);
        // The refresh must also keep the warehouse parameter, else the lines would belong to
        // another warehouse.
        QCOMPARE(issues.param(QStringLiteral("PAR_SKLAD")).toString(), QStringLiteral("000001"));
    }

    // Moving through the warehouses must carry the new code to balances, receipts and issues. Both
    // the parameter and the rows are checked, since a parameter alone does not show that the query
    // ran again.
    void scrollingTheWarehousesRereadsTheDocuments() {
        start();
        widgets::DbGrid& warehouses = *grid(MainPane::Sklad);
        focus(MainPane::Sklad);
        // Each click goes to a different row than the one before, and the last is row 0, which
        // leaves a row below for the Down key.
        for (int row : {1, 2, 0}) {
            clickRow(warehouses, row);
            const QString sklad = dm().quKart_Post.value(u"SKLAD").toString();
            QCOMPARE(dm().quKart_Post.recNo(), row);
            for (Dataset* document : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod})
                QCOMPARE(document->param(QStringLiteral("PAR_SKLAD")).toString(), sklad);
            QVERIFY(dm().quPrihod.recordCount() > 0);
            // Receipts belong to the warehouse as recipient and issues to it as sender, so each
            // list is checked by its own field.
            for (const QString& value : column(dm().quPrihod, QStringLiteral("POLUCH")))
                QCOMPARE(value, sklad);
            for (const QString& value : column(dm().quRashod, QStringLiteral("OTPR")))
                QCOMPARE(value, sklad);
        }
        // The keyboard must have the same effect as the mouse.
        QTest::keyClick(&warehouses, Qt::Key_Down);
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_SKLAD")).toString(),
                 dm().quKart_Post.value(u"SKLAD").toString());
    }

    // The caption ends with a blank because the numbers are appended to it directly.
    void totalsFollowTheCurrentLines_data() {
        QTest::addColumn<MainPane>("pane");
        QTest::addColumn<QString>("caption");
        QTest::newRow("receipts") << MainPane::Prihod << "Приход по докум.: ";
        QTest::newRow("issues") << MainPane::Rashod << "Расход по докум.: ";
    }

    void totalsFollowTheCurrentLines() {
        QFETCH(MainPane, pane);
        QFETCH(QString, caption);
        start();
        // The two labels are found by object name; a renamed label stops the test at the check
        // below.
        auto* label =
            window().findChild<QLabel*>(pane == MainPane::Prihod ? QStringLiteral("laCurrPrihod")
                                                                 : QStringLiteral("laCurrRashod"));
        QVERIFY(label);
        Dataset& lines = *grid(pane)->dataset();
        focus(pane);
        // At most six lines are tried to keep the test short, and at least two are needed for the
        // current line to change.
        const int rows = std::min(lines.recordCount(), 6);
        QVERIFY(rows > 1);
        for (int row = 0; row < rows; ++row) {
            clickRow(*grid(pane), row);
            // The whole document of the current line, summed here from its lines.
            double quantity = 0;
            double amount = 0;
            const QStringList numbers = column(lines, QStringLiteral("NUM_DOK"));
            const QStringList dates = column(lines, QStringLiteral("DATE_DOK"));
            const QStringList quantities = column(lines, QStringLiteral("KOL_VO"));
            const QStringList amounts = column(lines, QStringLiteral("SUMMA"));
            // A document is known by number and date together, so a line with the same number and
            // another date is left out. Lines of 2 and 3 units in one document give 5 whichever of
            // them is current.
            for (int other = 0; other < lines.recordCount(); ++other)
                if (numbers[other] == numbers[row] && dates[other] == dates[row]) {
                    quantity += quantities[other].toDouble();
                    amount += amounts[other].toDouble();
                }
            // Quantities show three decimals and amounts two: 5 and 120.5 give кол-во 5.000; сумма
            // 120.50.
            QCOMPARE(label->text(), caption + QStringLiteral("кол-во %1; сумма %2")
                                                  .arg(QString::number(quantity, 'f', 3),
                                                       QString::number(amount, 'f', 2)));
        }
    }

    // With laOneAllSklad at 1 the desk is bound to the one warehouse named in laSelSklad. Its pane
    // disappears and the other panes show that warehouse alone.
    void singleWarehouseModeHidesTheWarehousePane() {
        start({{test::captionKey("laOneAllSklad"), QStringLiteral("1")},
               {test::captionKey("laSelSklad"), QStringLiteral("000002")}});
        QVERIFY(window().groupBox(MainPane::Sklad)->isHidden());
        QCOMPARE(window().warehousePaneWidth(), 0);
        // The group box sits in a container, and the splitter is that container's parent, so a
        // change in the nesting of the layout breaks this lookup.
        auto* splitter = qobject_cast<QSplitter*>(
            window().groupBox(MainPane::Rashod)->parentWidget()->parentWidget());
        QVERIFY(splitter);
        // Handle 1 lies between the first and the second part; left visible, it would let the user
        // drag at the hidden pane's edge.
        QVERIFY(splitter->handle(1)->isHidden());
        QCOMPARE(dm().quKart_Post.recordCount(), 1);
        QVERIFY(dm().quPrihod.recordCount() > 0);
        for (const QString& value : column(dm().quPrihod, QStringLiteral("POLUCH")))
            QCOMPARE(value, QStringLiteral("000002"));
    }

    // Captions are listed in menu order, because the items are reached by index: 0 adds, 1 edits,
    // 2 deletes.
    void popupMenus_data() {
        QTest::addColumn<MainPane>("pane");
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("warehouses") << MainPane::Sklad << "pmKart_Post"
                                    << QStringList{"&Добавить получателя / поставщика",
                                                   "&Редактировать получателя / поставщика",
                                                   "&Удалить получателя / поставщика"};
        QTest::newRow("balances") << MainPane::Ostatky << "pmOstatky"
                                  << QStringList{"&Добавить остатки", "&Редактировать остатки",
                                                 "&Удалить остатки"};
        QTest::newRow("receipts") << MainPane::Prihod << "pmPrihod"
                                  << QStringList{"&Добавить приход", "&Редактировать приход",
                                                 "&Удалить приход"};
        QTest::newRow("issues") << MainPane::Rashod << "pmRashod"
                                << QStringList{"&Добавить расход", "&Редактировать расход",
                                               "&Удалить расход"};
    }

    void popupMenus() {
        QFETCH(MainPane, pane);
        QFETCH(QString, menuName);
        QFETCH(QStringList, captions);
        start();
        QMenu* menu = window().popupMenu(pane);
        QCOMPARE(menu->objectName(), menuName);
        // The grid must hold the very menu the window returns, else a right click would open a
        // different one.
        QCOMPARE(grid(pane)->popupMenu(), menu);
        QStringList shown;
        for (QAction* action : menu->actions())
            shown << action->text();
        QCOMPARE(shown, captions);

        // The items act on the pane that had the focus last, whichever menu they are in.
        focus(MainPane::Prihod);
        const EntrySeen added = withEntryDialog([&] { menu->actions().at(0)->trigger(); });
        // Receipts are expected in every row of the table, also when the menu belongs to another
        // pane.
        QCOMPARE(added.dataset, &dm().quPrihod);
        QCOMPARE(added.state, Dataset::State::Insert);
        const EntrySeen edited = withEntryDialog([&] { menu->actions().at(1)->trigger(); });
        QCOMPARE(edited.dataset, &dm().quPrihod);
        QCOMPARE(edited.state, Dataset::State::Edit);
        messages().answer({false});
        // The answer no leaves the receipt in place; the question alone shows that the item
        // reached the delete.
        menu->actions().at(2)->trigger();
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
    }

    void inputMenuFocusesItsPane_data() {
        QTest::addColumn<QString>("submenu");
        QTest::addColumn<MainPane>("pane");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("warehouses")
            << "&Картотека поставщиков" << MainPane::Sklad << "fmCorrKart_Post";
        QTest::newRow("balances") << "&Остатки" << MainPane::Ostatky << "fmCorrOstatky";
        QTest::newRow("receipts") << "&Приход" << MainPane::Prihod << "fmCorrPrihod";
        QTest::newRow("issues") << "&Расход" << MainPane::Rashod << "fmCorrRashod";
    }

    // Unlike the pop-up items, these choose their own pane first. Each step therefore starts with
    // the focus elsewhere, so that the move to the right pane is seen.
    void inputMenuFocusesItsPane() {
        QFETCH(QString, submenu);
        QFETCH(MainPane, pane);
        QFETCH(QString, dialog);
        start();
        // Joins the levels with slashes, so the balances' add item is looked up as
        // &Ввод/&Остатки/&Добавить.
        const auto item = [&](const char* caption) {
            QAction* action = window().menu().action(QStringLiteral("&Ввод/") + submenu + u'/' +
                                                     QString::fromUtf8(caption));
            // QVERIFY returns nothing on failure, which would not compile in a lambda that returns
            // a pointer; the inner lambda gives it a place of its own.
            [&] { QVERIFY(action && action->isEnabled()); }();
            return action;
        };
        // Another pane had the focus before.
        focus(pane == MainPane::Ostatky ? MainPane::Prihod : MainPane::Ostatky);
        const EntrySeen added = withEntryDialog([&] { item("&Добавить")->trigger(); });
        QCOMPARE(window().currentGrid(), grid(pane));
        // The navigator must follow a focus change made by the menu just as it follows one made by
        // the user.
        QCOMPARE(window().navigator()->dataSource(), grid(pane)->dataSource());
        QCOMPARE(added.dataset, grid(pane)->dataset());
        QCOMPARE(added.dialog, dialog);
        QCOMPARE(added.state, Dataset::State::Insert);

        // The first step left the focus on the pane under test, so it is moved away again before
        // the next.
        focus(pane == MainPane::Ostatky ? MainPane::Prihod : MainPane::Ostatky);
        const EntrySeen edited = withEntryDialog([&] { item("&Редактировать")->trigger(); });
        QCOMPARE(edited.dataset, grid(pane)->dataset());
        QCOMPARE(edited.dialog, dialog);
        QCOMPARE(edited.state, Dataset::State::Edit);

        // Deleting a warehouse that holds documents is refused by its guard;
        // the documents ask first.
        focus(pane == MainPane::Ostatky ? MainPane::Prihod : MainPane::Ostatky);
        const int rows = grid(pane)->dataset()->recordCount();
        messages().answer({false});
        item("&Удалить")->trigger();
        QCOMPARE(window().currentGrid(), grid(pane));
        // One message in either case, the guard's refusal or the question answered with no, and
        // the row stays both times.
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(grid(pane)->dataset()->recordCount(), rows);
    }

    void gridLayoutsAreKept() {
        start();
        widgets::DbGrid& issues = *grid(MainPane::Rashod);
        QHeaderView* titles = issues.horizontalHeader();
        // moveSection() takes visual positions while 6 is the column's logical number, hence the
        // conversion. Position 0 is the left edge.
        titles->moveSection(titles->visualIndex(6), 0); // NAIM_POLUCH first
        // resizeSection() takes the logical number, so it still means the same column after the
        // move.
        titles->resizeSection(6, 333);
        messages().answer({true});
        QVERIFY(window().close());
        // Drops the window and the data module but keeps the directory and its settings file, so
        // the second window can get the layout from nowhere else.
        fixture_->restart();
        start();
        QHeaderView* restored = grid(MainPane::Rashod)->horizontalHeader();
        // Asks which column now stands leftmost and compares its field, as logical numbers do not
        // change when columns are moved.
        QCOMPARE(grid(MainPane::Rashod)->fieldAt(restored->logicalIndex(0)),
                 QStringLiteral("NAIM_POLUCH"));
        QCOMPARE(restored->sectionSize(6), 333);
    }

    // The paths must match the captions exactly, with their & marks. A slash separates menu
    // levels, so the slash inside one caption is a backslash, doubled for C++. The expected names
    // are full class names with their namespaces.
    void menuItemsOpenTheirWindows_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("window");
        QTest::newRow("part") << "&Ввод/Сменить текущую часть"
                              << "torvek::app::TfmSelCurrPart";
        QTest::newRow("materials") << "&Справочники/&Материалы"
                                   << "torvek::catalogues::TfmKartMat";
        QTest::newRow("counterparties") << "&Справочники/По&лучатели\\поставщики"
                                        << "torvek::catalogues::TfmKartPost";
        QTest::newRow("objects") << "&Справочники/Объекты списания"
                                 << "torvek::catalogues::TfmKartObjects";
        QTest::newRow("countries") << "&Справочники/Страны происхождения"
                                   << "torvek::catalogues::TfmKartCountry";
        QTest::newRow("settings") << "С&ервис/&Настройки АРМа"
                                  << "torvek::app::TfmSetup";
        QTest::newRow("period") << "А&дминистрирование/&Выбор отчетного периода"
                                << "torvek::app::TfmSelectDate";
        QTest::newRow("about") << "А&дминистрирование/О програ&мме"
                               << "torvek::app::TfmAbout";
        QTest::newRow("history") << "А&дминистрирование/История изменений"
                                 << "torvek::app::TfmHistory";
        QTest::newRow("calculator") << "С&ервис/&Калькулятор"
                                    << "torvek::app::TfmCalc";
    }

    // Triggers a menu item and checks the class of the modal dialog it brings up, then closes it
    // without accepting.
    void menuItemsOpenTheirWindows() {
        QFETCH(QString, path);
        QFETCH(QString, window);
        start();
        // The local variable window hides the method of that name, hence this->.
        QAction* item = this->window().menu().action(path);
        QVERIFY(item && item->isEnabled());
        QString shown;
        // Queued before the trigger, because the trigger does not return while the dialog is open.
        // The timer then fires inside the dialog's event loop.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = QString::fromLatin1(dialog->metaObject()->className());
            // Rejecting ends the dialog and lets trigger() return; without it the test would hang.
            dialog->reject();
        });
        item->trigger();
        // When no dialog appeared shown is still empty, so the comparison fails and names the
        // expected class.
        QCOMPARE(shown, window);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Creates a full application object, which the windows, focus and mouse events above depend on.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
