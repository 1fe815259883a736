// The navigator: which buttons a dataset's state enables, what the buttons
// do, re-binding at run time and the BeforeAction hook that takes buttons over.
#include "WidgetFixture.h"

#include "widgets/DbNavigator.h"

#include "platform/dataset/DataSource.h"

#include <QToolButton>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using widgets::DbNavigator;
using Button = DbNavigator::Button;

// Each test gets a shown navigator bound through a data source to a closed receipts dataset, so a
// test opens the dataset itself when it needs rows. Clicks go in through the widget, and the
// outcome is read back from the dataset, from the enabled buttons or straight from the database
// through the fixture.
class TestWidgetsNavigator : public QObject {
    Q_OBJECT

    std::unique_ptr<test::WidgetFixture> fixture_;
    // The source holds a raw pointer to the dataset and the navigator one to the source. Declared
    // in this order, they are also destroyed navigator first when the test object goes.
    std::unique_ptr<Dataset> receipts_;
    std::unique_ptr<dataset::DataSource> source_;
    std::unique_ptr<DbNavigator> navigator_;

    Dataset& ds() { return *receipts_; }
    DbNavigator& navigator() { return *navigator_; }

    // The enabled buttons as letters: F P N L I D E S (first ... post).
    QString enabled() {
        QString letters;
        // A letter's position is the button's enum value, so this string has to follow the order
        // of DbNavigator::Button and hold one letter per button.
        const char names[] = "FPNLIDES";
        for (int index = 0; index < DbNavigator::buttonCount; ++index)
            if (navigator().button(static_cast<Button>(index))->isEnabled())
                letters += QLatin1Char(names[index]);
        return letters;
    }

    // A real mouse event rather than a call to press(), so a disabled button swallows it just as
    // it would for a user.
    void click(Button button) { QTest::mouseClick(navigator().button(button), Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::WidgetFixture>(); }

    void init() {
        // Puts the table data back before the dataset is built, because some tests post edits and
        // delete rows while others count the rows of PRIHOD.
        fixture_->reset();
        receipts_ = fixture_->makeReceipts();
        source_ = std::make_unique<dataset::DataSource>(receipts_.get());
        navigator_ = std::make_unique<DbNavigator>();
        navigator().setDataSource(source_.get());
        navigator().show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator()));
    }

    void cleanup() {
        // Reverse order of creation: the navigator lets go of the source before the source dies,
        // and the source of the dataset.
        navigator_.reset();
        source_.reset();
        receipts_.reset();
    }

    void cleanupTestCase() { fixture_.reset(); }

    void buttonsCarryTheirHints() {
        const QStringList hints{"Первый",          "Предыдущий",     "Следующий",     "Последний",
                                "Вставить запись", "Удалить запись", "Редактировать", "Запомнить"};
        for (int index = 0; index < DbNavigator::buttonCount; ++index) {
            QCOMPARE(navigator().button(static_cast<Button>(index))->toolTip(), hints[index]);
            QCOMPARE(DbNavigator::hint(static_cast<Button>(index)), hints[index]);
        }
    }

    // Walks one dataset through its states. First and Prior go off at the beginning, Next and Last
    // at the end; Edit gives way to Post while a row is being edited or inserted.
    void buttonsFollowTheDatasetsState() {
        QCOMPARE(enabled(), QString()); // closed
        QVERIFY(ds().open());
        QCOMPARE(enabled(), QStringLiteral("NLIDE")); // at the beginning
        QVERIFY(ds().next());
        QCOMPARE(enabled(), QStringLiteral("FPNLIDE"));
        QVERIFY(ds().last());
        QCOMPARE(enabled(), QStringLiteral("FPIDE")); // at the end
        QVERIFY(ds().edit());
        // Editing does not move the row, so the end reached by last() still holds and Next and
        // Last stay off.
        QCOMPARE(enabled(), QStringLiteral("FPIDS"));
        QVERIFY(ds().cancel());
        QVERIFY(ds().insert());
        // With a new row being inserted neither end counts as reached, so all four moves are
        // offered although the insert began at the last row.
        QCOMPARE(enabled(), QStringLiteral("FPNLIDS"));
        QVERIFY(ds().cancel());
        ds().close();
        QCOMPARE(enabled(), QString());
    }

    void readOnlyAndEmptyDatasetsDisableTheirButtons() {
        std::unique_ptr<Dataset> readOnly = fixture_->makeReadOnlyReceipts();
        QVERIFY(readOnly->open());
        // Only the source changes its dataset here; the navigator keeps the same source and has to
        // notice the switch. At the first row of a read-only dataset just the downward moves are
        // left.
        source_->setDataset(readOnly.get());
        QCOMPARE(enabled(), QStringLiteral("NL"));

        source_->setDataset(receipts_.get());
        // No receipt matches this parameter value, and it is set before open() so that the query
        // runs with it and comes back empty.
        ds().setParam(QStringLiteral("PAR_SKLAD"), QStringLiteral("999999"));
        QVERIFY(ds().open());
        QVERIFY(ds().isEmpty());
        QCOMPARE(enabled(), QStringLiteral("IE")); // editing an empty dataset inserts
    }

    // One continuous run over four rows numbered from 0: Next gives 1, Last 3, Prior 2, First 0.
    // Each step starts from the row and state the step before it left.
    void buttonsMoveAndChangeTheDataset() {
        QVERIFY(ds().open());
        click(Button::Next);
        QCOMPARE(ds().recNo(), 1);
        click(Button::Last);
        QCOMPARE(ds().recNo(), 3);
        click(Button::Prior);
        QCOMPARE(ds().recNo(), 2);
        click(Button::First);
        QCOMPARE(ds().recNo(), 0);
        // Row 1 is the receipt with IDNUM 2, the one the queries below look up.
        click(Button::Next);
        click(Button::Edit);
        QCOMPARE(ds().state(), Dataset::State::Edit);
        ds().setValue(u"NAIM_MAT", QStringLiteral("Болт М10"));
        click(Button::Post);
        QCOMPARE(ds().state(), Dataset::State::Browse);
        // Read by a separate query, so the value must have reached the table and not just the
        // dataset's own row buffer.
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 2"))
                     .toString(),
                 QStringLiteral("Болт М10"));
        click(Button::Insert);
        QCOMPARE(ds().state(), Dataset::State::Insert);
        click(Button::Delete); // a new row goes away
        QCOMPARE(ds().recordCount(), 4);
        // Dropping the new row returned to the receipt the insert started from, so this second
        // Delete removes IDNUM 2 from the table as well.
        click(Button::Delete);
        QCOMPARE(ds().recordCount(), 3);
        QCOMPARE(
            fixture_->scalar(QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE IDNUM = 2")).toInt(),
            0);
    }

    void nextAtTheLastRowDisablesMovingDown() {
        QVERIFY(ds().open());
        // Landing on the last row by number does not mark the end as reached, unlike last(), so
        // Next and Last are still enabled.
        QVERIFY(ds().moveTo(3));
        QCOMPARE(enabled(), QStringLiteral("FPNLIDE"));
        click(Button::Next); // there is no row after it: the end is reached
        QCOMPARE(ds().recNo(), 3);
        QCOMPARE(enabled(), QStringLiteral("FPIDE"));
    }

    void beforeActionMayCancelTheNavigatorsOwnAction_data() {
        // Buttons and states travel as int and are cast back in the test. Every case starts from
        // row 1, so a row of 1 means no move and 2 means Next ran.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("proceed");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("row");
        QTest::newRow("insert taken over")
            << int(Button::Insert) << false << int(Dataset::State::Browse) << 1;
        QTest::newRow("edit taken over")
            << int(Button::Edit) << false << int(Dataset::State::Browse) << 1;
        QTest::newRow("delete taken over")
            << int(Button::Delete) << false << int(Dataset::State::Browse) << 1;
        QTest::newRow("next goes on")
            << int(Button::Next) << true << int(Dataset::State::Browse) << 2;
        QTest::newRow("insert goes on")
            << int(Button::Insert) << true << int(Dataset::State::Insert) << 1;
        QTest::newRow("next cancelled")
            << int(Button::Next) << false << int(Dataset::State::Browse) << 1;
    }

    void beforeActionMayCancelTheNavigatorsOwnAction() {
        QFETCH(int, button);
        QFETCH(bool, proceed);
        QFETCH(int, state);
        QFETCH(int, row);
        QVERIFY(ds().open());
        QVERIFY(ds().moveTo(1));
        QList<Button> seen;
        // The hook's return value decides: true lets the navigator carry out its own action, false
        // leaves the press to the hook.
        navigator().setBeforeAction([&](Button pressed) {
            seen << pressed;
            return proceed;
        });
        click(static_cast<Button>(button));
        QCOMPARE(seen, QList<Button>{static_cast<Button>(button)});
        QCOMPARE(int(ds().state()), state);
        QCOMPARE(ds().recNo(), row);
        // Counts the whole table, which holds more rows than the four the dataset shows. Even
        // "insert goes on" leaves six, since the new row is not posted.
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT COUNT(*) FROM PRIHOD")).toInt(), 6);
    }

    void aDisabledButtonRunsNothing() {
        QVERIFY(ds().open());
        int calls = 0;
        navigator().setBeforeAction([&](Button) { return ++calls, true; });
        click(Button::Post);
        // Post is off while browsing and First is off at the beginning. press() bypasses the mouse
        // event, so it has to check the enabled state itself before calling the hook.
        navigator().press(Button::First);
        QCOMPARE(calls, 0);
    }

    void rebindsToAnotherSource() {
        QVERIFY(ds().open());
        std::unique_ptr<Dataset> units = fixture_->makeUnits();
        QVERIFY(units->open());
        // Declared after units, so it is destroyed before the dataset it points to.
        dataset::DataSource unitsSource(units.get());
        navigator().setDataSource(&unitsSource);
        QCOMPARE(enabled(), QStringLiteral("NL"));
        click(Button::Last);
        QCOMPARE(units->recNo(), 2);
        // The click moved the units only; the receipts stayed on row 0, which is why binding back
        // to them shows the buttons of a dataset at its beginning.
        QCOMPARE(ds().recNo(), 0);
        navigator().setDataSource(source_.get());
        QCOMPARE(enabled(), QStringLiteral("NLIDE"));
        // Without a source everything is disabled, even though both datasets are still open.
        navigator().setDataSource(nullptr);
        QCOMPARE(enabled(), QString());
    }
};

QTEST_MAIN(TestWidgetsNavigator)
#include "test_widgets_navigator.moc"
