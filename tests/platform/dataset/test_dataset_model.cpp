// The grid model over a dataset: columns, display, and rows that follow the
// dataset's changes, checked by Qt's own model tester all along.
#include "PrihodFixture.h"

#include "platform/dataset/Dataset.h"
#include "platform/dataset/DatasetModel.h"
#include "platform/dataset/DisabledControls.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using dataset::DatasetModel;

// Drives a DatasetModel the way a grid would while the dataset beneath it changes. Each test
// starts from a closed dataset made by the fixture, acts mostly through ds(), and reads the result
// back through the model's roles and signals. Going the other way, setCurrentRow() stands for a
// click and moves the dataset's cursor. The model tester stays attached during every test, so a
// wrongly announced row change can fail a test even where no line checks for it.
class TestDatasetModel : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PrihodFixture> fixture_;
    // Declared in the order of dependence, so that destruction, which runs backwards, takes the
    // tester before the model and the model before the dataset. cleanup() keeps to the same order.
    std::unique_ptr<Dataset> dataset_;
    std::unique_ptr<DatasetModel> model_;
    std::unique_ptr<QAbstractItemModelTester> tester_;

    Dataset& ds() { return *dataset_; }
    DatasetModel& model() { return *model_; }

    // A null value and an invalid one both come back as an empty string here; a test that must
    // tell them apart asks data() itself.
    QString cell(int row, int column, int role = Qt::DisplayRole) {
        return model().data(model().index(row, column), role).toString();
    }

    QStringList columnTexts(int column) {
        QStringList texts;
        for (int row = 0; row < model().rowCount(); ++row)
            texts << cell(row, column);
        return texts;
    }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::PrihodFixture>(); }

    void init() {
        fixture_->reset();
        dataset_ = fixture_->makeDataset();
        ds().setDisplayFormat(QStringLiteral("KOL_VO"), QStringLiteral("0.000"));
        ds().setDisplayFormat(QStringLiteral("SUMMA"), QStringLiteral("0.00"));
        ds().setDisplayFormat(QStringLiteral("DATE_DOK"), QStringLiteral("dd.mm.yyyy"));
        model_ = std::make_unique<DatasetModel>(ds());
        // The empty title of IDNUM makes the header fall back to the field name, which
        // closedDatasetShowsTitlesAndNoRows checks.
        model().setColumns({{"NUM_DOK", "№ докум."},
                            {"DATE_DOK", "Дата докум."},
                            {"NAIM_MAT", "Наим. материала"},
                            {"KOL_VO", "Кол-во"},
                            {"SUMMA", "Сумма"},
                            {"IDNUM", ""}});
        tester_ = std::make_unique<QAbstractItemModelTester>(
            model_.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup() {
        tester_.reset();
        model_.reset();
        dataset_.reset();
    }

    void cleanupTestCase() { fixture_.reset(); }

    void closedDatasetShowsTitlesAndNoRows() {
        QCOMPARE(model().rowCount(), 0);
        QCOMPARE(model().columnCount(), 6);
        QCOMPARE(model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("№ докум."));
        QCOMPARE(model().headerData(5, Qt::Horizontal).toString(), QStringLiteral("IDNUM"));
        QCOMPARE(model().fieldName(3), QStringLiteral("KOL_VO"));
        // One past the last of six columns: an empty name, not a failure.
        QCOMPARE(model().fieldName(6), QString());
    }

    void showsRowsByTheFieldFormats() {
        QVERIFY(ds().open());
        QCOMPARE(model().rowCount(), 4);
        QCOMPARE(cell(0, 0), QStringLiteral("П-1"));
        QCOMPARE(cell(0, 1), QStringLiteral("05.03.2001"));
        QCOMPARE(cell(0, 2), QStringLiteral("Кабель медный"));
        QCOMPARE(cell(0, 3), QStringLiteral("12.500"));
        QCOMPARE(cell(2, 4), QStringLiteral("9.99"));
        QCOMPARE(model().data(model().index(0, 3), Qt::EditRole).toDouble(), 12.5);
        QCOMPARE(model().data(model().index(0, 3), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(model().data(model().index(0, 2), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignLeft | Qt::AlignVCenter));
        QCOMPARE(model().flags(model().index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    }

    void allFieldsUnderTheirNamesWhenNoneAreChosen() {
        // A second model on the same dataset, with setColumns() never called; it has no columns
        // until open() makes the fields known.
        DatasetModel all(ds());
        QAbstractItemModelTester tester(&all,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(all.columnCount(), 0);
        QVERIFY(ds().open());
        QCOMPARE(all.columnCount(), 12);
        QCOMPARE(all.headerData(7, Qt::Horizontal).toString(), QStringLiteral("KOL_VO"));
        QCOMPARE(all.data(all.index(1, 0)).toString(), QStringLiteral("2"));
    }

    void unknownColumnStaysEmpty() {
        model().setColumns({{"NAIM_MAT", "Материал"}, {"GONE", "Нет такого"}});
        QVERIFY(ds().open());
        QCOMPARE(model().columnCount(), 2);
        // Checked with isValid(), because a null field would also read as an empty string through
        // cell().
        QVERIFY(!model().data(model().index(0, 1)).isValid());
    }

    void rowsFollowInsertPostCancelAndDelete() {
        QVERIFY(ds().open());
        QVERIFY(ds().moveTo(1));
        QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);

        // insert() puts the new row at the cursor, here row 1, and pushes П-2 down to row 2.
        QVERIFY(ds().insert());
        QCOMPARE(inserted.count(), 1);
        // The arguments of rowsInserted and rowsRemoved are parent, first, last; at(1) is the
        // first row concerned.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(model().rowCount(), 5);
        QCOMPARE(cell(1, 0), QString());
        QCOMPARE(cell(2, 0), QStringLiteral("П-2"));
        ds().setValue(u"IDNUM", 30);
        ds().setValue(u"NUM_DOK", QStringLiteral("П-30"));
        QCOMPARE(cell(1, 0), QStringLiteral("П-30")); // typed values show at once
        QVERIFY(changed.count() > 0);
        QVERIFY(ds().post());
        QCOMPARE(cell(1, 0), QStringLiteral("П-30"));
        QCOMPARE(cell(1, 5), QStringLiteral("30"));

        // append() ignores the cursor: with five rows present, the new one gets index 5, and
        // cancel() takes that same row away again.
        QVERIFY(ds().append());
        QCOMPARE(model().rowCount(), 6);
        QCOMPARE(inserted.last().at(1).toInt(), 5);
        QVERIFY(ds().cancel());
        QCOMPARE(model().rowCount(), 5);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.last().at(1).toInt(), 5);

        QVERIFY(ds().first());
        QVERIFY(ds().remove());
        QCOMPARE(model().rowCount(), 4);
        QCOMPARE(removed.last().at(1).toInt(), 0);
        QCOMPARE(columnTexts(0), (QStringList{"П-30", "П-2", "П-3", "П-4"}));

        changed.clear();
        QVERIFY(ds().edit());
        ds().setValue(u"KOL_VO", 2);
        QCOMPARE(cell(0, 3), QStringLiteral("2.000"));
        QVERIFY(ds().cancel());
        // П-30 was posted without KOL_VO, so cancelling the typed 2 brings back a null, shown as
        // empty text and not as 0.000.
        QCOMPARE(cell(0, 3), QString());
        // Typing and cancelling must each announce a change, or a view would keep showing the old
        // text.
        QVERIFY(changed.count() >= 2);
    }

    void resetsOnOpenCloseRefreshAndOrder() {
        QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
        QVERIFY(ds().open());
        QCOMPARE(resets.count(), 1);
        QVERIFY(ds().refresh());
        QCOMPARE(resets.count(), 2);
        ds().setOrderBy(QStringLiteral("NAIM_MAT"));
        QCOMPARE(resets.count(), 3);
        // The lower-case б sorts after the capitals; a dictionary order would put болт М8 second.
        QCOMPARE(columnTexts(2), (QStringList{"Анкер", "Гайка", "Кабель медный", "болт М8"}));
        ds().close();
        QCOMPARE(resets.count(), 4);
        QCOMPARE(model().rowCount(), 0);
    }

    void disabledControlsGiveOneResetAtTheEnd() {
        QVERIFY(ds().open());
        QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model(), &QAbstractItemModel::rowsInserted);
        {
            // The guard lives until the closing brace. Inside the block the dataset already holds
            // five rows while the model still reports four.
            const dataset::DisabledControls disabled(ds());
            QVERIFY(ds().append());
            ds().setValue(u"IDNUM", 31);
            ds().setValue(u"NUM_DOK", QStringLiteral("П-31"));
            QVERIFY(ds().post());
            QCOMPARE(model().rowCount(), 4); // the grid waits
        }
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model().rowCount(), 5);
        QCOMPARE(cell(4, 0), QStringLiteral("П-31"));
    }

    void currentRowFollowsTheCursorBothWays() {
        QVERIFY(ds().open());
        QCOMPARE(model().currentRow(), 0);
        QVERIFY(model().data(model().index(0, 0), DatasetModel::CurrentRowRole).toBool());
        QSignalSpy current(&model(), &DatasetModel::currentRowChanged);
        QSignalSpy changed(&model(), &QAbstractItemModel::dataChanged);
        QVERIFY(ds().last());
        QCOMPARE(model().currentRow(), 3);
        QCOMPARE(current.last().first().toInt(), 3);
        QVERIFY(model().data(model().index(3, 0), DatasetModel::CurrentRowRole).toBool());
        QVERIFY(!model().data(model().index(0, 0), DatasetModel::CurrentRowRole).toBool());
        QCOMPARE(changed.count(), 2); // the old and the new current row

        int scrolls = 0;
        // Installed after last(), so that the count covers the move made by setCurrentRow() alone.
        // Exactly one scroll shows that the model's answer to the cursor does not move the cursor
        // again.
        ds().setHandler(Dataset::Event::AfterScroll, [&](Dataset&) { ++scrolls; });
        QVERIFY(model().setCurrentRow(1));
        QCOMPARE(ds().recNo(), 1);
        QCOMPARE(ds().value(u"IDNUM").toInt(), 2);
        QCOMPARE(scrolls, 1);
        QCOMPARE(model().currentRow(), 1);
        QVERIFY(!model().setCurrentRow(9));
    }

    void clickBelowAnUntouchedNewRowLandsOnTheRowClicked() {
        QVERIFY(ds().open());
        QVERIFY(ds().moveTo(1));
        QVERIFY(ds().insert()); // row 1 is the empty new row
        QCOMPARE(cell(3, 0), QStringLiteral("П-3"));
        // Leaving the untouched new row drops it, and the rows below move up by one: П-3 goes from
        // row 3 to row 2. The cursor must follow the record clicked, since row 3 afterwards is
        // П-4.
        QVERIFY(model().setCurrentRow(3));
        QCOMPARE(ds().state(), Dataset::State::Browse);
        QCOMPARE(model().rowCount(), 4);
        QCOMPARE(ds().value(u"NUM_DOK").toString(), QStringLiteral("П-3"));
        QCOMPARE(model().currentRow(), 2);
    }

    void clickElsewhereWhileTypingPostsTheRow() {
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        ds().setValue(u"NAIM_MAT", QStringLiteral("Кабель алюминиевый"));
        // The typed value makes this a real edit, so the move posts it, where an untouched new row
        // is dropped. The query then reads the table itself, because the model shows typed text
        // even before a post.
        QVERIFY(model().setCurrentRow(2));
        QCOMPARE(ds().state(), Dataset::State::Browse);
        QCOMPARE(cell(0, 2), QStringLiteral("Кабель алюминиевый"));
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 1"))
                     .toString(),
                 QStringLiteral("Кабель алюминиевый"));
    }
};

// A QCoreApplication is enough, as item models need no GUI. The .moc line below is required
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDatasetModel)
#include "test_dataset_model.moc"
