// The grid over a dataset: the current row in both directions, the row
// indicator, title clicks that re-sort, and the column layout in the
// settings file.
#include "TypeText.h"
#include "WidgetFixture.h"

#include "widgets/DbGrid.h"

#include "platform/dataset/Abort.h"
#include "platform/dataset/DataSource.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"

#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using widgets::DbGrid;

// init() builds a fresh dataset, source and shown grid before a test and cleanup() takes them down
// again, while the database fixture lives for the whole class. Members are declared in the order
// they depend on each other, so plain destruction would also drop the grid before the source and
// the source before the dataset.
class TestWidgetsGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WidgetFixture> fixture_;
    std::unique_ptr<Dataset> receipts_;
    std::unique_ptr<dataset::DataSource> source_;
    std::unique_ptr<DbGrid> grid_;
    // Counts AfterScroll events. init() zeroes it before the dataset opens, so a test starts with
    // 1, not 0.
    int scrolls_ = 0;

    Dataset& ds() { return *receipts_; }
    DbGrid& grid() { return *grid_; }

    // Reads column 1, NAIM_MAT in columns(), straight from the model. Model indexes are logical,
    // so the result shows the row order and does not change when titles are dragged.
    QStringList names() {
        QStringList texts;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            texts << grid().model()->index(row, 1).data().toString();
        return texts;
    }

    // visualRect() answers in viewport coordinates, so the point must be sent to
    // grid().viewport(), not to the grid itself, whose origin includes the headers.
    QPoint cellCenter(int row, int column) {
        return grid().visualRect(grid().model()->index(row, column)).center();
    }

    // Takes x in the coordinates of the title viewport and clicks at half the title height. It
    // does not check that a column lies there, which lets a test aim past the last one.
    void clickTitle(int x) {
        QHeaderView* titles = grid().horizontalHeader();
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(x, titles->height() / 2));
    }

    // Takes a logical column. sectionViewportPosition() allows for moved sections and scrolling,
    // so the click lands on the middle of the right title wherever it is shown.
    void clickTitleOf(int column) {
        const QHeaderView* titles = grid().horizontalHeader();
        clickTitle(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2);
    }

    // The tests address these columns by position, 0 to 4, so a new entry in the middle would
    // shift their numbers. The last one names a field the dataset lacks, to cover a column without
    // data.
    static QList<DbGrid::Column> columns() {
        return {{"NUM_DOK", "№ докум."},
                {"NAIM_MAT", "Наим. материала"},
                {"KOL_VO", "Кол-во"},
                {"DATE_DOK", "Дата докум."},
                {"NO_SUCH", "Без поля"}};
    }

    // Builds a grid bound to the given source, which stays owned by the caller. The object name
    // matters: it becomes the start of the settings key, dbgrPrihod_Columns. The width of 900
    // leaves free space to the right of the last title, which clicksBesideTheColumnsDoNothing()
    // needs.
    std::unique_ptr<DbGrid> makeGrid(dataset::DataSource& source) {
        auto grid = std::make_unique<DbGrid>();
        grid->setObjectName(QStringLiteral("dbgrPrihod"));
        grid->setColumns(columns());
        grid->setDataSource(&source);
        grid->resize(900, 300);
        return grid;
    }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::WidgetFixture>(); }

    void init() {
        fixture_->reset();
        receipts_ = fixture_->makeReceipts();
        scrolls_ = 0;
        // Set before open(), so the scroll raised by opening is counted too.
        ds().setHandler(Dataset::Event::AfterScroll, [this](Dataset&) { ++scrolls_; });
        source_ = std::make_unique<dataset::DataSource>(receipts_.get());
        // The grid is bound while the dataset is still closed, so every test here also depends on
        // the grid picking up the rows when the dataset opens.
        grid_ = makeGrid(*source_);
        QVERIFY(ds().open());
        grid().show();
        // Simulated clicks and cell rectangles need a window that is really laid out on the
        // screen, so wait for it here.
        QVERIFY(QTest::qWaitForWindowExposed(&grid()));
    }

    // Goes against the order of creation: the grid holds the address of the source, and the source
    // that of the dataset.
    void cleanup() {
        grid_.reset();
        source_.reset();
        receipts_.reset();
    }

    void cleanupTestCase() { fixture_.reset(); }

    void showsTitlesRowsAndIndicator() {
        QCOMPARE(grid().model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("Наим. материала"));
        QCOMPARE(names(), (QStringList{"Кабель медный", "Болт М8", "Гайка", "Анкер"}));
        // Quantities are shown with three decimals, so the text is 12.500 and not 12.5.
        QCOMPARE(grid().model()->index(0, 2).data().toString(), QStringLiteral("12.500"));
        QVERIFY(grid().showGrid());
        QVERIFY(grid().horizontalHeader()->isVisible());
        QVERIFY(grid().verticalHeader()->isVisible());
        // The row header serves as a narrow indicator strip; a header wide enough for row numbers
        // or captions would fail here.
        QVERIFY(grid().verticalHeader()->width() < 40);
        QCOMPARE(grid().indicatorAt(0), QStringLiteral("▶"));
        QCOMPARE(grid().indicatorAt(1), QString());
        QCOMPARE(grid().currentIndex().row(), 0);
        // A read-only grid: a double click edits nothing.
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
        QVERIFY(!ds().isEditing());
        QCOMPARE(grid().fieldAt(1), QStringLiteral("NAIM_MAT"));
        // Column 4 is the one without a field, and the grid reports that as an empty name.
        QCOMPARE(grid().fieldAt(4), QString());
    }

    // Only the dataset is told to move here, by position, to the end and by key value. The grid
    // must follow each time, and the arrow must leave the old row.
    void currentRowFollowsTheDataset() {
        QVERIFY(ds().moveTo(2));
        QCOMPARE(grid().currentIndex().row(), 2);
        QCOMPARE(grid().indicatorAt(2), QStringLiteral("▶"));
        QCOMPARE(grid().indicatorAt(0), QString());
        QVERIFY(ds().last());
        QCOMPARE(grid().currentIndex().row(), 3);
        QVERIFY(ds().locate(QStringLiteral("NUM_DOK"), {QStringLiteral("П-2")}));
        QCOMPARE(grid().currentIndex().row(), 1);
    }

    void clicksAndKeysMoveTheDataset() {
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
        QCOMPARE(ds().recNo(), 2);
        // One user action must raise one scroll. If the grid answered the dataset's move with a
        // move of its own, the count would run ahead.
        QCOMPARE(scrolls_, 2); // the open, then the click
        grid().setFocus();
        QTest::keyClick(&grid(), Qt::Key_Down);
        QCOMPARE(ds().recNo(), 3);
        QTest::keyClick(&grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(ds().recNo(), 0);
        QTest::keyClick(&grid(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(ds().recNo(), 3);
        // The open, the click, Down, Ctrl+Home and Ctrl+End make five.
        QCOMPARE(scrolls_, 5);
        test::typeText(&grid(), QStringLiteral("Гк")); // letters move nothing
        QCOMPARE(ds().recNo(), 3);
        QCOMPARE(grid().indicatorAt(3), QStringLiteral("▶"));
    }

    void aClickOnTheIndicatorMovesTheDataset() {
        QHeaderView* indicator = grid().verticalHeader();
        // Section positions are relative to the header's viewport, so the click goes there too.
        // Row 1 is used because row 0 is already current after the open.
        const int middle = indicator->sectionViewportPosition(1) + indicator->sectionSize(1) / 2;
        QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                          QPoint(indicator->width() / 2, middle));
        QCOMPARE(ds().recNo(), 1);
        QCOMPARE(grid().indicatorAt(1), QStringLiteral("▶"));
    }

    void indicatorShowsEditAndInsert() {
        QVERIFY(ds().moveTo(1));
        QVERIFY(ds().edit());
        QCOMPARE(grid().indicatorAt(1), QStringLiteral("✎"));
        QVERIFY(ds().cancel());
        QCOMPARE(grid().indicatorAt(1), QStringLiteral("▶"));
        QVERIFY(ds().insert());
        // The new row takes the place of the current one at index 1 and pushes the old row down,
        // so the count goes from 4 to 5 while the grid stays on row 1.
        QCOMPARE(grid().indicatorAt(1), QStringLiteral("✱"));
        QCOMPARE(grid().currentIndex().row(), 1);
        QCOMPARE(grid().model()->rowCount(), 5);
    }

    void aMoveTheDatasetRefusesLeavesTheGridOnItsRow() {
        // Abort thrown before the post refuses it, and a changed row cannot be left without a
        // post.
        ds().setHandler(Dataset::Event::BeforePost, [](Dataset&) { throw dataset::Abort(); });
        QVERIFY(ds().moveTo(1));
        QVERIFY(ds().edit());
        // A real change is needed, so that leaving the row has something to post.
        ds().setValue(u"NAIM_MAT", QStringLiteral("Болт М10"));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCenter(3, 1));
        QCOMPARE(ds().recNo(), 1);
        QCOMPARE(ds().state(), Dataset::State::Edit);
        // The click has already asked the view for row 3. Once the dataset refuses, the grid must
        // come back to row 1, or the two would disagree about the current record.
        QCOMPARE(grid().currentIndex().row(), 1);
        QCOMPARE(grid().indicatorAt(1), QStringLiteral("✎"));
    }

    void leavingAnEmptyNewRowByClickKeepsTheClickedRecord() {
        QVERIFY(ds().moveTo(1));
        QVERIFY(ds().insert()); // a new, untouched row at 1
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCenter(3, 1));
        QCOMPARE(ds().state(), Dataset::State::Browse);
        // With the new row at 1 the list reads П-1, new, П-2, П-3, П-4, so row 3 is П-3. Leaving
        // drops the untouched row and П-3 slides to index 2. The record is therefore checked by
        // its number; going to a remembered index 3 would land on П-4.
        QCOMPARE(ds().value(u"NUM_DOK").toString(), QStringLiteral("П-3"));
        QCOMPARE(grid().currentIndex().row(), ds().recNo());
    }

    void titleClickResortsKeepingTheParameters_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("name") << 1 << "NAIM_MAT"
                              << QStringList{"Анкер", "Болт М8", "Гайка", "Кабель медный"};
        QTest::newRow("quantity") << 2 << "KOL_VO"
                                  << QStringList{"Гайка", "Анкер", "Кабель медный", "Болт М8"};
        // By number the rows come out in the same order as at the open, so in this case it is the
        // ORDER BY check that proves the re-sort.
        QTest::newRow("number") << 0 << "NUM_DOK"
                                << QStringList{"Кабель медный", "Болт М8", "Гайка", "Анкер"};
    }

    void titleClickResortsKeepingTheParameters() {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QStringList, order);
        QSignalSpy clicked(&grid(), &DbGrid::titleClicked);
        // The signal carries the field name, which setOrderBy() takes as it is. The connection is
        // made here, in the test.
        connect(&grid(), &DbGrid::titleClicked, &ds(), &Dataset::setOrderBy);
        clickTitleOf(column);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.first().first().toString(), field);
        QCOMPARE(names(), order);
        // Re-sorting reads the rows again, and the query's parameter must still hold its value, or
        // another set of rows would come back.
        QCOMPARE(ds().param(QStringLiteral("PAR_SKLAD")).toString(), QStringLiteral("000001"));
        // Takes the last line of the SQL, so the ORDER BY clause has to stand on a line of its own
        // at the end.
        QCOMPARE(ds().selectSql().section(QLatin1Char('\n'), -1),
                 QStringLiteral("ORDER BY ") + field);
        // The same title again gives the same, ascending order.
        clickTitleOf(column);
        QCOMPARE(names(), order);
        QCOMPARE(grid().currentIndex().row(), 0);
    }

    void clicksBesideTheColumnsDoNothing() {
        QSignalSpy clicked(&grid(), &DbGrid::titleClicked);
        const QHeaderView* titles = grid().horizontalHeader();
        const int end = titles->sectionViewportPosition(4) + titles->sectionSize(4);
        // Precondition for the click below: without free space after the last title, end + 10
        // would fall outside the header and the test would prove nothing.
        QVERIFY(end + 20 < titles->viewport()->width());
        clickTitle(end + 10);
        // The indicator's corner and a column without a field.
        QTest::mouseClick(&grid(), Qt::LeftButton, {}, QPoint(3, titles->height() / 2));
        clickTitleOf(4);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(ds().selectSql().section(QLatin1Char('\n'), -1), QStringLiteral("ORDER BY IDNUM"));
    }

    void columnLayoutRoundTripsThroughTheSettingsFile() {
        QHeaderView* titles = grid().horizontalHeader();
        // moveSection() takes visual positions, hence the conversion, while resizeSection() below
        // takes logical columns.
        titles->moveSection(titles->visualIndex(2), 0); // KOL_VO first
        titles->resizeSection(1, 333);                  // NAIM_MAT
        titles->resizeSection(2, 77);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Torvek.ini"));
        {
            // The inner scope ends this IniFile before the file is read back, so the second half
            // works only from what save() put on disk.
            settings::IniFile ini(path);
            settings::PropertyStore store(ini, QStringLiteral("Main"));
            grid().saveLayout(store);
            ini.save();
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The value lists field:width pairs in visual order. After the move that is KOL_VO,
        // NUM_DOK, NAIM_MAT, DATE_DOK, so KOL_VO:77 leads and NAIM_MAT:333 comes just before
        // DATE_DOK.
        QVERIFY2(text.contains(QStringLiteral("dbgrPrihod_Columns=KOL_VO:77;NUM_DOK:")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("NAIM_MAT:333;DATE_DOK:")));

        settings::IniFile ini(path);
        QVERIFY(ini.load());
        // A second source and grid over the same open dataset; both grids then show the same rows
        // with headers of their own.
        dataset::DataSource source(receipts_.get());
        std::unique_ptr<DbGrid> restored = makeGrid(source);
        QVERIFY(restored->restoreLayout(settings::PropertyStore(ini, QStringLiteral("Main"))));
        QHeaderView* again = restored->horizontalHeader();
        // logicalIndex() maps a visual place to a column: place 0 holds column 2, KOL_VO, and
        // place 1 holds column 0, NUM_DOK.
        QCOMPARE(again->logicalIndex(0), 2);
        QCOMPARE(again->logicalIndex(1), 0);
        QCOMPARE(again->sectionSize(1), 333);
        QCOMPARE(again->sectionSize(2), 77);
        QCOMPARE(restored->layoutText(), grid().layoutText());

        // Re-sorting re-reads the rows but keeps the layout.
        ds().setOrderBy(QStringLiteral("NAIM_MAT"));
        QCOMPARE(again->logicalIndex(0), 2);
        QCOMPARE(again->sectionSize(1), 333);
    }

    // The layout is applied while the dataset is closed and there are no rows yet. Opening must
    // not rebuild the titles with default order and widths. The entries give NAIM_MAT the first
    // place with 250 and NUM_DOK a width of 60.
    void layoutRestoredBeforeTheDatasetOpensSurvivesTheOpen() {
        ds().close();
        dataset::DataSource source(receipts_.get());
        std::unique_ptr<DbGrid> early = makeGrid(source);
        QVERIFY(early->applyLayoutText(QStringLiteral("NAIM_MAT:250;NUM_DOK:60")));
        QVERIFY(ds().open());
        QCOMPARE(early->horizontalHeader()->logicalIndex(0), 1);
        QCOMPARE(early->horizontalHeader()->sectionSize(1), 250);
        QCOMPARE(early->horizontalHeader()->sectionSize(0), 60);
    }

    // "first" is the logical column expected at the left edge, and a quantityWidth of -1 means
    // that KOL_VO keeps the width it had. "applied" is true as soon as one entry is usable.
    void malformedLayoutEntriesAreSkipped_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("quantityWidth");
        QTest::newRow("empty") << "" << false << 0 << -1;
        QTest::newRow("garbage") << "garbage;;::" << false << 0 << -1;
        // Only the entry with the unreadable width is dropped. KOL_VO is then the first usable
        // one, so column 2 moves to the left edge.
        QTest::newRow("bad width") << "NAIM_MAT:wide;KOL_VO:120" << true << 2 << 120;
        // A width of zero would hide the column, so the entry is skipped as a whole: KOL_VO
        // neither moves nor shrinks.
        QTest::newRow("zero width") << "KOL_VO:0;NAIM_MAT:90" << true << 1 << -1;
        QTest::newRow("unknown field") << "GONE:50;KOL_VO:95" << true << 2 << 95;
        // The first entry for a field wins, so the width is 95 and not 40.
        QTest::newRow("twice") << "KOL_VO:95;NUM_DOK:50;KOL_VO:40" << true << 2 << 95;
        QTest::newRow("lower case") << "kol_vo:88" << true << 2 << 88;
    }

    void malformedLayoutEntriesAreSkipped() {
        QFETCH(QString, text);
        QFETCH(bool, applied);
        QFETCH(int, first);
        QFETCH(int, quantityWidth);
        // The default width depends on the platform's style and font, so it is measured rather
        // than written into the table.
        const int before = grid().horizontalHeader()->sectionSize(2);
        QCOMPARE(grid().applyLayoutText(text), applied);
        QCOMPARE(grid().horizontalHeader()->logicalIndex(0), first);
        QCOMPARE(grid().horizontalHeader()->sectionSize(2),
                 quantityWidth < 0 ? before : quantityWidth);
    }

    void announcesTheFocusAndShowsItsPopupMenu() {
        QSignalSpy entered(&grid(), &DbGrid::entered);
        grid().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid()));
        grid().clearFocus();
        // Activating the window can already have given the grid the focus, so only what comes
        // after this point is counted.
        entered.clear();
        grid().setFocus(Qt::TabFocusReason);
        QCOMPARE(entered.count(), 1);

        QMenu menu;
        menu.addAction(QStringLiteral("&Добавить приход"));
        grid().setPopupMenu(&menu);
        // The event needs both the viewport position and the matching screen position. It is sent
        // straight to the viewport, as a right click would arrive.
        QContextMenuEvent event(QContextMenuEvent::Mouse, cellCenter(1, 1),
                                grid().viewport()->mapToGlobal(cellCenter(1, 1)));
        QApplication::sendEvent(grid().viewport(), &event);
        QTRY_VERIFY(menu.isVisible());
        menu.close();
    }

    void rebindsWhenTheSourceChangesItsDataset() {
        std::unique_ptr<Dataset> units = fixture_->makeUnits();
        QVERIFY(units->open());
        // The columns are changed before the source switches, so the new dataset is met with
        // fields it has.
        grid().setColumns({{"KOD", "Код"}, {"NAIM", "Наименование"}});
        source_->setDataset(units.get());
        QCOMPARE(grid().dataset(), units.get());
        QCOMPARE(grid().model()->rowCount(), 3);
        QCOMPARE(grid().model()->index(0, 1).data().toString(), QStringLiteral("м"));
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCenter(2, 1));
        QCOMPARE(units->recNo(), 2);
        // The click moved only the dataset now bound; the former one stays on its first row.
        QCOMPARE(ds().recNo(), 0);
        // The source goes back to the receipts before the units are destroyed.
        source_->setDataset(receipts_.get());
        units.reset();
    }

    void aDatasetGoingAwayEmptiesTheGrid() {
        std::unique_ptr<Dataset> units = fixture_->makeUnits();
        QVERIFY(units->open());
        dataset::DataSource source(units.get());
        // This local grid hides the grid() helper. It has no columns set, and being declared after
        // the source it is destroyed before it.
        DbGrid grid;
        grid.setDataSource(&source);
        QCOMPARE(grid.model()->rowCount(), 3);
        units.reset();
        // Destroying the dataset must leave no model behind, since the old one would read from a
        // dataset that is gone. The grid then has to be shown without any model.
        QVERIFY(!grid.datasetModel());
        QVERIFY(!grid.model());
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
};

QTEST_MAIN(TestWidgetsGrid)
#include "test_widgets_grid.moc"
