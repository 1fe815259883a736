// The dataset against a real embedded database: states, events, refusals,
// writing rows, ordering, parameters, locating, notifications, permissions.
#include "PrihodFixture.h"

#include "platform/dataset/Abort.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/dataset/DisabledControls.h"
#include "platform/dataset/Error.h"
#include "platform/dataset/FieldValueError.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "support/LocaleRun.h"

#include <QSignalSpy>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using State = Dataset::State;
using Event = Dataset::Event;

namespace {

// The names are looked up by the enum's number, so they must stand in the enum's order. The
// assertion catches a missing or extra name, but not two that are swapped.
const char* eventName(Event event) {
    static const char* const names[] = {
        "BeforeOpen",   "AfterOpen",   "BeforeInsert", "AfterInsert",  "BeforeEdit",
        "AfterEdit",    "BeforePost",  "AfterPost",    "BeforeCancel", "AfterCancel",
        "BeforeDelete", "AfterDelete", "AfterScroll",
    };
    static_assert(std::size(names) == Dataset::eventCount);
    return names[static_cast<int>(event)];
}

// A handler that says no. Thrown from a Before event, Abort makes the operation return false; from
// an After event the operation still counts as done.
void refuse(Dataset&) {
    throw dataset::Abort();
}

// The whole cache as text, to show that a failed operation left it alone.
QStringList cacheOf(Dataset& dataset) {
    QStringList rows;
    for (int row = 0; row < dataset.recordCount(); ++row) {
        QStringList values;
        // Reads by row and field number, so the cursor stays where it is and no scroll event fires
        // while the text is gathered.
        for (int field = 0; field < dataset.fieldCount(); ++field)
            values << dataset.rowValue(row, field).toString();
        // A null and an empty text both become nothing between two bars, so this comparison does
        // not tell them apart.
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

// The numbers come in cache order, which makes the result a check of sorting and row placement as
// well as of content. The select must have an IDNUM column, or fieldByName() throws.
QList<int> idnums(Dataset& dataset) {
    QList<int> result;
    const int field = dataset.fieldByName(u"IDNUM").index();
    for (int row = 0; row < dataset.recordCount(); ++row)
        result << dataset.rowValue(row, field).toInt();
    return result;
}

} // namespace

// One fixture serves the whole run, while init() restores the rows and makes a new, closed dataset
// for each test and each data row. Handlers, parameters, formats and a changed ORDER BY therefore
// never carry over from one case to the next.
class TestDataset : public QObject {
    Q_OBJECT

    std::unique_ptr<test::PrihodFixture> fixture_;
    // Works on the fixture's transaction, so it is declared after fixture_ and destroyed before
    // it.
    std::unique_ptr<Dataset> dataset_;
    // Shared with the recording handlers, which hold their own reference and so keep the list
    // alive for as long as they are installed.
    std::shared_ptr<QStringList> events_;

    Dataset& ds() { return *dataset_; }

    // Records every event of the dataset into events_ from now on.
    void recordEvents() {
        events_ = std::make_shared<QStringList>();
        for (int i = 0; i < Dataset::eventCount; ++i) {
            const auto event = static_cast<Event>(i);
            // A dataset has one handler per event, so this replaces what was set before. A test
            // that wants its own handler beside the recording has to set it after recordEvents(),
            // and that event is then no longer listed.
            ds().setHandler(event, [events = events_, event](Dataset&) {
                *events << QString::fromLatin1(eventName(event));
            });
        }
    }

    // Searches the fetched rows, not the table: IDNUM 5 is in the table but outside March, so it
    // would give false.
    bool goToIdnum(int idnum) { return ds().locate(QStringLiteral("IDNUM"), {idnum}); }

private Q_SLOTS:
    void initTestCase() { fixture_ = std::make_unique<test::PrihodFixture>(); }

    void init() {
        // The rollback in reset() comes before the new dataset exists, so it cannot pull the
        // transaction away from under an open one.
        fixture_->reset();
        dataset_ = fixture_->makeDataset();
    }

    void cleanup() {
        // The dataset has to go before the next init() rolls back the transaction it works on.
        dataset_.reset();
        // displayTextFollowsTheFormatSetByName() changes the default locale for the whole process;
        // without this line the later tests would run under it.
        QLocale::setDefault(QLocale::c());
    }

    void cleanupTestCase() { fixture_.reset(); }

    void opensWithItsParametersAndFetchesEveryRow() {
        QCOMPARE(ds().state(), State::Inactive);
        QVERIFY(ds().open());
        QCOMPARE(ds().state(), State::Browse);
        QCOMPARE(idnums(ds()), (QList<int>{1, 2, 3, 4}));
        // Opening puts the cursor on the first row, number 0. That row already counts as bof,
        // while eof stays false as long as there are rows to visit.
        QCOMPARE(ds().recNo(), 0);
        QVERIFY(ds().bof());
        QVERIFY(!ds().eof());
        QCOMPARE(ds().value(u"NAIM_MAT").toString(), QStringLiteral("Кабель медный"));
        // Names come in the order of their first appearance, and PAR_SKLAD is listed once although
        // the select uses it twice.
        QCOMPARE(ds().paramNames(), (QStringList{"PAR_FROM_PERIOD", "PAR_TO_PERIOD", "PAR_SKLAD"}));

        ds().close();
        QCOMPARE(ds().state(), State::Inactive);
        QCOMPARE(ds().recordCount(), 0);
        // A closed dataset has no current row: the row number is -1, and reading a value gives an
        // invalid QVariant instead of throwing.
        QCOMPARE(ds().recNo(), -1);
        QVERIFY(!ds().value(u"IDNUM").isValid());
    }

    void fieldsAreTypedAndFoundInAnyCase() {
        QVERIFY(ds().open());
        // All twelve columns of the select become fields, also IDUSER and DATE_M, which the insert
        // and update statements never write.
        QCOMPARE(ds().fieldCount(), 12);
        dataset::Field& quantity = ds().fieldByName(u"kol_vo");
        QCOMPARE(quantity.name(), QStringLiteral("KOL_VO"));
        QCOMPARE(quantity.type(), fb::ColumnType::Double);
        QVERIFY(quantity.isNumeric());
        QCOMPARE(quantity.asDouble(), 12.5);
        // asInt() rounds: 12.5 becomes 13, where cutting off the fraction would give 12.
        QCOMPARE(quantity.asInt(), 13);
        QCOMPARE(quantity.asString(), QStringLiteral("12.5"));
        QCOMPARE(ds().fieldByName(u"POLUCH").width(), 6);
        QCOMPARE(ds().fieldByName(u"IDNUM").type(), fb::ColumnType::Integer);
        QCOMPARE(ds().fieldByName(u"IDNUM").value().metaType().id(), QMetaType::Int);
        // The column is a plain DATE, yet its field holds a date with a time, here midnight, and
        // asString() leaves that midnight out.
        QCOMPARE(ds().fieldByName(u"DATE_DOK").type(), fb::ColumnType::DateTime);
        QCOMPARE(ds().fieldByName(u"DATE_DOK").asDateTime(),
                 QDateTime(QDate(2001, 3, 5), QTime(0, 0)));
        QCOMPARE(ds().fieldByName(u"DATE_DOK").asString(), QStringLiteral("05.03.2001"));
        QCOMPARE(ds().fieldByName(u"POLUCH").asString(), QStringLiteral("000001"));
        // Nothing in the fixture's insert names IDUSER; the trigger stamped it while reset() wrote
        // the row.
        QVERIFY(!ds().fieldByName(u"IDUSER").isNull());
        // findField() is for names that may be absent and gives null; fieldByName() is for names
        // that must exist and throws.
        QCOMPARE(ds().findField(u"NO_SUCH"), nullptr);
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().fieldByName(u"NO_SUCH"));
    }

    void displayTextFollowsTheFormatSetByName() {
        // Formats may be given before the dataset has met the server.
        Dataset fresh(fixture_->transaction());
        // The format is kept under its name, in any case, until open() creates the field it
        // belongs to. Here kol_vo has to reach the field KOL_VO.
        fresh.setDisplayFormat(QStringLiteral("kol_vo"), QStringLiteral("0.000"));
        fresh.setDisplayFormat(QStringLiteral("SUMMA"), QStringLiteral("0.00"));
        // In these formats mm is the month, so 5 March 2001 shows as 05.03.2001.
        fresh.setDisplayFormat(QStringLiteral("DATE_DOK"), QStringLiteral("dd.mm.yyyy"));
        fresh.setSelectSql(test::PrihodFixture::selectSql);
        test::PrihodFixture::setMarch(fresh);
        QVERIFY(fresh.open());
        // A Russian default locale leaves numbers to the system's separator.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        // The expected text goes through LocaleRun::decimal(), because the separator depends on
        // the system the test runs on. 12.5 is filled up to three places by the format 0.000.
        QCOMPARE(fresh.fieldByName(u"KOL_VO").displayText(),
                 test::LocaleRun::decimal(QStringLiteral("12.500")));
        QCOMPARE(fresh.fieldByName(u"SUMMA").displayText(),
                 test::LocaleRun::decimal(QStringLiteral("1250.00")));
        QCOMPARE(fresh.fieldByName(u"DATE_DOK").displayText(), QStringLiteral("05.03.2001"));
        QCOMPARE(fresh.fieldByName(u"NAIM_MAT").displayText(), QStringLiteral("Кабель медный"));
    }

    void navigation() {
        QVERIFY(ds().open());
        int scrolls = 0;
        ds().setHandler(Event::AfterScroll, [&](Dataset&) { ++scrolls; });
        QList<int> seen;
        // The usual loop over all rows. It can end because next() on the last row fails and sets
        // eof; arriving on the last row does not set it, or row 4 would be missed.
        for (ds().first(); !ds().eof(); ds().next())
            seen << ds().value(u"IDNUM").toInt();
        QCOMPARE(seen, (QList<int>{1, 2, 3, 4}));
        // Three scrolls for four rows: first() finds the cursor on row 0 already, then it moves 0
        // to 1, 1 to 2 and 2 to 3, and the failed last next() does not move it.
        QCOMPARE(scrolls, 3);
        QCOMPARE(ds().recNo(), 3);
        QVERIFY(!ds().next());
        QVERIFY(ds().eof());

        QVERIFY(ds().prior());
        // One step back clears eof, although no row was added or fetched.
        QVERIFY(!ds().eof());
        QCOMPARE(ds().recNo(), 2);
        QVERIFY(ds().first());
        QVERIFY(ds().bof());
        QVERIFY(!ds().prior());
        QCOMPARE(ds().recNo(), 0);
        QVERIFY(ds().last());
        // last() sets eof at once, unlike next(), which sets it when it finds no further row.
        QVERIFY(ds().eof());
        QCOMPARE(ds().value(u"IDNUM").toInt(), 4);
        QVERIFY(ds().moveTo(1));
        QCOMPARE(ds().value(u"IDNUM").toInt(), 2);
        // Valid row numbers run from 0 to recordCount() - 1. With four rows, 4 and -1 are refused
        // and the cursor stays on 1.
        QVERIFY(!ds().moveTo(4));
        QVERIFY(!ds().moveTo(-1));
        QCOMPARE(ds().recNo(), 1);

        scrolls = 0;
        QVERIFY(ds().moveTo(1)); // staying on a row is no scroll
        QCOMPARE(scrolls, 0);
    }

    // Row operations on a closed dataset return false, so callers need not test for it first.
    // Writing a value is different: there is no row to take it, and it throws rather than lose the
    // value unnoticed.
    void closedDatasetRefusesQuietly() {
        QVERIFY(!ds().insert());
        QVERIFY(!ds().edit());
        QVERIFY(!ds().remove());
        QVERIFY(!ds().next());
        QVERIFY(!ds().first());
        // Both ends at once is also how an open dataset without rows looks, so loops that run
        // until eof end immediately in either case.
        QVERIFY(ds().eof() && ds().bof());
        QVERIFY(ds().isEmpty());
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().setValue(u"NAIM_MAT", QStringLiteral("x")));
    }

    // Each row gives the steps to run, separated by blanks, and the full list of events they must
    // fire, in order. An event too many fails the test just as a missing one does.
    void eventsFireInTheClassicOrder_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("open") << "open" << QStringList{"BeforeOpen", "AfterOpen", "AfterScroll"};
        // Closing fires nothing, not even AfterScroll, although the current row disappears.
        QTest::newRow("close") << "close" << QStringList{};
        QTest::newRow("insert") << "insert"
                                << QStringList{"BeforeInsert", "AfterInsert", "AfterScroll"};
        QTest::newRow("append") << "append"
                                << QStringList{"BeforeInsert", "AfterInsert", "AfterScroll"};
        QTest::newRow("insert and post")
            << "insert post"
            << QStringList{"BeforeInsert", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"};
        // Cancelling an insert takes the new row away, so the cursor lands on another row and
        // AfterScroll fires again. Cancelling an edit stays on its row and does not scroll, as the
        // case further down shows.
        QTest::newRow("insert and cancel")
            << "insert cancel" << QStringList{"BeforeInsert", "AfterInsert", "AfterScroll",
                                              "BeforeCancel", "AfterCancel", "AfterScroll"};
        // The row is not changed between the two steps: an explicit post() fires its events even
        // when there is nothing new to write.
        QTest::newRow("edit and post")
            << "edit post" << QStringList{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost"};
        QTest::newRow("edit and cancel")
            << "edit cancel"
            << QStringList{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"};
        QTest::newRow("delete") << "delete"
                                << QStringList{"BeforeDelete", "AfterDelete", "AfterScroll"};
        QTest::newRow("scroll") << "next" << QStringList{"AfterScroll"};
        // Leaving a changed row posts it first, so handlers of BeforePost can still stop the move.
        QTest::newRow("scroll away from a changed row")
            << "edit-change next"
            << QStringList{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "AfterScroll"};
        // Leaving a row that was opened for editing but not changed cancels the edit, so no update
        // reaches the server.
        QTest::newRow("scroll away from an unchanged row")
            << "edit next"
            << QStringList{"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "AfterScroll"};
        QTest::newRow("locate") << "locate" << QStringList{"AfterScroll"};
        // Rows are fetched again without the open events, so handlers of BeforeOpen and AfterOpen
        // do not run on a refresh.
        QTest::newRow("refresh") << "refresh" << QStringList{"AfterScroll"};
        // With no row to edit, edit() starts a new one, and the insert events fire in place of the
        // edit events.
        QTest::newRow("edit of an empty dataset inserts")
            << "empty edit" << QStringList{"BeforeInsert", "AfterInsert", "AfterScroll"};
    }

    void eventsFireInTheClassicOrder() {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        const QStringList steps = operation.split(QLatin1Char(' '));
        // No row has this warehouse. The parameter is set before open(), because it is the opening
        // that runs the select with it.
        if (steps.first() == QLatin1String("empty"))
            ds().setParam(QStringLiteral("PAR_SKLAD"), QStringLiteral("999999"));
        // Opened before the recording starts, so that the events of open() do not stand at the
        // head of the other cases' lists.
        if (steps.first() != QLatin1String("open"))
            QVERIFY(ds().open());
        recordEvents();
        for (const QString& step : steps) {
            if (step == QLatin1String("open"))
                QVERIFY(ds().open());
            else if (step == QLatin1String("close"))
                ds().close();
            else if (step == QLatin1String("insert"))
                QVERIFY(ds().insert());
            else if (step == QLatin1String("append"))
                QVERIFY(ds().append());
            else if (step == QLatin1String("post")) {
                // A new row needs a key, since IDNUM may not be null. 50 and П-50 are not used by
                // the fixture's rows, so neither unique index objects.
                if (ds().state() == State::Insert) {
                    ds().setValue(u"IDNUM", 50);
                    ds().setValue(u"NUM_DOK", QStringLiteral("П-50"));
                }
                QVERIFY(ds().post());
            } else if (step == QLatin1String("cancel"))
                QVERIFY(ds().cancel());
            else if (step == QLatin1String("edit"))
                QVERIFY(ds().edit());
            else if (step == QLatin1String("edit-change")) {
                QVERIFY(ds().edit());
                ds().setValue(u"NAIM_MAT", QStringLiteral("Кабель алюминиевый"));
            } else if (step == QLatin1String("delete"))
                QVERIFY(ds().remove());
            else if (step == QLatin1String("next"))
                QVERIFY(ds().next());
            else if (step == QLatin1String("locate"))
                QVERIFY(goToIdnum(3));
            else if (step == QLatin1String("refresh"))
                QVERIFY(ds().refresh());
            else if (step != QLatin1String("empty"))
                QFAIL(qPrintable(step));
        }
        QCOMPARE(*events_, expected);
    }

    // The new row is given no warehouse or period, so the select would not return it. It still
    // shows after post(), because posting keeps the cached row and does not run the select again.
    void insertPlacesTheRowAtTheCursorAndAppendAtTheEnd() {
        QVERIFY(ds().open());
        QVERIFY(ds().moveTo(1));
        QVERIFY(ds().insert());
        QCOMPARE(ds().state(), State::Insert);
        // The new row takes the cursor's place and pushes the old row 1 down to 2, which is why
        // IDNUM 10 ends up between 1 and 2.
        QCOMPARE(ds().recNo(), 1);
        QCOMPARE(ds().recordCount(), 5);
        QVERIFY(ds().value(u"IDNUM").isNull());
        ds().setValue(u"IDNUM", 10);
        ds().setValue(u"NUM_DOK", QStringLiteral("П-10"));
        // Typed text is converted by the field's type: the comma is taken as a decimal separator
        // and the date is read as day, month, year. The server values read further down prove the
        // conversion.
        ds().setValue(u"KOL_VO", QStringLiteral("1,5"));
        ds().setValue(u"DATE_DOK", QStringLiteral("09.03.2001"));
        QVERIFY(ds().isModified());
        QVERIFY(ds().post());
        QCOMPARE(ds().state(), State::Browse);
        QCOMPARE(ds().recNo(), 1);
        QCOMPARE(idnums(ds()), (QList<int>{1, 10, 2, 3, 4}));
        QCOMPARE(fixture_->rowsWith(10), 1);
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT KOL_VO FROM PRIHOD WHERE IDNUM = 10"))
                     .toDouble(),
                 1.5);
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT DATE_DOK FROM PRIHOD WHERE IDNUM = 10"))
                     .toDateTime(),
                 QDateTime(QDate(2001, 3, 9), QTime(0, 0)));

        QVERIFY(ds().append());
        // append() ignores the cursor: five rows are numbered 0 to 4, so the new one is number 5.
        QCOMPARE(ds().recNo(), 5);
        ds().setValue(u"IDNUM", 11);
        ds().setValue(u"NUM_DOK", QStringLiteral("П-11"));
        QVERIFY(ds().post());
        QCOMPARE(idnums(ds()), (QList<int>{1, 10, 2, 3, 4, 11}));
        QCOMPARE(ds().recNo(), 5);
    }

    void insertIntoAnEmptyDataset() {
        ds().setParam(QStringLiteral("PAR_SKLAD"), QStringLiteral("999999"));
        QVERIFY(ds().open());
        QVERIFY(ds().isEmpty());
        QVERIFY(ds().eof() && ds().bof());
        QVERIFY(ds().edit()); // an empty dataset starts a new row instead
        QCOMPARE(ds().state(), State::Insert);
        QCOMPARE(ds().recNo(), 0);
        QVERIFY(ds().cancel());
        QVERIFY(ds().isEmpty());
        // Cancelling the dataset's sole row leaves it empty again, with no current row, rather
        // than with the cursor at 0.
        QCOMPARE(ds().recNo(), -1);
    }

    // Cases of what may be handed to a field and what it then holds. An invalid QVariant in the
    // last column stands for null.
    void setValueConvertsToTheFieldType_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("number with comma") << "KOL_VO" << QVariant("2,25") << QVariant(2.25);
        // Blanks around a number are dropped, whereas a text field keeps them, as the case with
        // П-1 below shows.
        QTest::newRow("number with point") << "SUMMA" << QVariant(" 7.5 ") << QVariant(7.5);
        // Empty input means null for a number but stays an empty text for a text field.
        QTest::newRow("empty number is null") << "SUMMA" << QVariant("") << QVariant();
        QTest::newRow("integer from text") << "IDNUM" << QVariant("42") << QVariant(42);
        QTest::newRow("integer from double") << "IDNUM" << QVariant(42.0) << QVariant(42);
        QTest::newRow("date from text") << "DATE_DOK" << QVariant("31.12.2001")
                                        << QVariant(QDateTime(QDate(2001, 12, 31), QTime(0, 0)));
        QTest::newRow("date from QDate") << "DATE_DOK" << QVariant(QDate(2001, 12, 31))
                                         << QVariant(QDateTime(QDate(2001, 12, 31), QTime(0, 0)));
        QTest::newRow("text from number") << "NUM_DOK" << QVariant(17) << QVariant("17");
        QTest::newRow("empty text stays text") << "NUM_DOK" << QVariant("") << QVariant("");
        QTest::newRow("null") << "NAIM_MAT" << QVariant() << QVariant();
        // A QVariant that has a type but holds no value must count as null, not as the number 0.
        QTest::newRow("typed null integer")
            << "IDNUM" << QVariant(QMetaType::fromType<int>()) << QVariant();
        QTest::newRow("text keeps its blanks")
            << "NUM_DOK" << QVariant(" П-1 ") << QVariant(" П-1 ");
        QTest::newRow("integer as given") << "IDNUM" << QVariant(7) << QVariant(7);
        QTest::newRow("number as given") << "KOL_VO" << QVariant(0.5) << QVariant(0.5);
        // The time of day is kept, although the column is a DATE whose fetched values stand at
        // midnight.
        QTest::newRow("date as given")
            << "DATE_DOK" << QVariant(QDateTime(QDate(2001, 3, 5), QTime(10, 30)))
            << QVariant(QDateTime(QDate(2001, 3, 5), QTime(10, 30)));
    }

    void setValueConvertsToTheFieldType() {
        QFETCH(QString, field);
        QFETCH(QVariant, given);
        QFETCH(QVariant, stored);
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        ds().setValue(field, given);
        const QVariant value = ds().value(field);
        // Nulls are compared by isNull() alone, since a null may or may not carry a type and the
        // two would not compare as equal.
        QCOMPARE(value.isNull(), stored.isNull());
        if (!stored.isNull()) {
            // QVariant compares numbers across types, so 42.0 left as a double in IDNUM would
            // equal 42. The type check is what shows that a conversion took place.
            QCOMPARE(value.metaType(), stored.metaType());
            QCOMPARE(value, stored);
        }
    }

    void valuesThatDoNotConvertAreRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("given");
        QTest::newRow("number") << "KOL_VO" << QVariant("много");
        QTest::newRow("integer") << "IDNUM" << QVariant("1.5.2");
        QTest::newRow("date") << "DATE_DOK" << QVariant("32.13.2001");
        // A date object without a valid date is refused as an error and not taken as a way to set
        // null.
        QTest::newRow("invalid date") << "DATE_DOK" << QVariant(QDateTime());
    }

    void valuesThatDoNotConvertAreRefused() {
        QFETCH(QString, field);
        QFETCH(QVariant, given);
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        const QVariant before = ds().value(field);
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().setValue(field, given));
        QCOMPARE(ds().value(field), before);
        // A refused value does not mark the row as changed, so leaving the row now would cancel
        // the edit rather than post it.
        QVERIFY(!ds().isModified());
    }

    // Each row names the event that refuses, the steps that lead to it and the state the dataset
    // must be left in. After a refused post that is Edit or Insert, so the typed values are not
    // lost.
    void refusalsLeaveTheRowAsItWas_data() {
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<State>("state");
        QTest::newRow("before insert") << int(Event::BeforeInsert) << "insert" << State::Browse;
        QTest::newRow("before edit") << int(Event::BeforeEdit) << "edit" << State::Browse;
        QTest::newRow("before post of an edit")
            << int(Event::BeforePost) << "edit post" << State::Edit;
        QTest::newRow("before post of an insert")
            << int(Event::BeforePost) << "insert post" << State::Insert;
        QTest::newRow("before delete") << int(Event::BeforeDelete) << "delete" << State::Browse;
        QTest::newRow("before cancel") << int(Event::BeforeCancel) << "edit cancel" << State::Edit;
        // A changed row has to be posted before the cursor may leave it, so refusing the post
        // refuses the move as well.
        QTest::newRow("post refused on the way to another row")
            << int(Event::BeforePost) << "edit next" << State::Edit;
        QTest::newRow("post refused on the way to a new row")
            << int(Event::BeforePost) << "edit insert" << State::Edit;
        // The dataset is closed before it is opened again, so a refusal leaves it closed, with no
        // way back to the rows it had.
        QTest::newRow("before open") << int(Event::BeforeOpen) << "reopen" << State::Inactive;
    }

    void refusalsLeaveTheRowAsItWas() {
        QFETCH(int, event);
        QFETCH(QString, operation);
        QFETCH(State, state);
        QVERIFY(ds().open());
        QVERIFY(ds().moveTo(1));
        const QStringList cacheBefore = cacheOf(ds());
        // Set after open() and moveTo(), so that a refused BeforeOpen hits the reopening and not
        // the preparation of the test.
        ds().setHandler(static_cast<Event>(event), refuse);

        // Keeps the result of the last step alone. The steps before it are expected to succeed: in
        // "edit post" the edit returns true and the post is what fails.
        bool lastResult = true;
        for (const QString& step : operation.split(QLatin1Char(' '))) {
            if (step == QLatin1String("insert")) {
                lastResult = ds().insert();
                // A refused insert leaves no row being typed, so values are set only when the
                // insert went through.
                if (lastResult) {
                    ds().setValue(u"IDNUM", 60);
                    ds().setValue(u"NUM_DOK", QStringLiteral("П-60"));
                }
            } else if (step == QLatin1String("edit")) {
                lastResult = ds().edit();
                if (lastResult)
                    ds().setValue(u"NAIM_MAT", QStringLiteral("Изменено"));
            } else if (step == QLatin1String("post")) {
                lastResult = ds().post();
            } else if (step == QLatin1String("delete")) {
                lastResult = ds().remove();
            } else if (step == QLatin1String("cancel")) {
                lastResult = ds().cancel();
            } else if (step == QLatin1String("next")) {
                lastResult = ds().next();
            } else if (step == QLatin1String("reopen")) {
                ds().close();
                lastResult = ds().open();
            }
        }
        QVERIFY(!lastResult);
        QCOMPARE(ds().state(), state);
        // Nothing is left to look at, as the rows went with close().
        if (state == State::Inactive)
            return;
        QCOMPARE(ds().recNo(), 1);
        if (state == State::Edit) {
            QCOMPARE(ds().value(u"NAIM_MAT").toString(), QStringLiteral("Изменено"));
            QVERIFY(ds().isModified());
        }
        if (state == State::Insert) {
            QCOMPARE(ds().value(u"IDNUM").toInt(), 60);
            // The unposted row counts in the cache, four and one, while the table does not have it
            // yet.
            QCOMPARE(ds().recordCount(), 5);
            QCOMPARE(fixture_->rowsWith(60), 0);
            return;
        }
        QCOMPARE(ds().recordCount(), 4);
        QCOMPARE(fixture_->rowsWith(2), 1);
        // Read from the server, not the cache: neither a refused post nor a refused delete may
        // have run its statement.
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 2"))
                     .toString(),
                 QStringLiteral("болт М8"));
        // In the Edit state the row rightly differs from the fetched one, so the whole cache is
        // compared in Browse only.
        if (state == State::Browse)
            QCOMPARE(cacheOf(ds()), cacheBefore);
    }

    // insert() still returns true and the new row stays. The list ends with BeforeInsert because
    // refuse replaced the recorder of AfterInsert, and AfterScroll, which would follow, is
    // skipped.
    void abortInAnAfterEventOnlySkipsTheLaterEvents() {
        QVERIFY(ds().open());
        recordEvents();
        ds().setHandler(Event::AfterInsert, refuse);
        QVERIFY(ds().insert());
        QCOMPARE(ds().state(), State::Insert);
        QCOMPARE(*events_, QStringList{"BeforeInsert"});
    }

    // Abort is the one exception here that turns into a false result. Anything else a handler
    // throws passes through post() to the caller, but the edit must survive it in the same way.
    void otherExceptionsFromHandlersReachTheCaller() {
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        ds().setValue(u"NAIM_MAT", QStringLiteral("Изменено"));
        ds().setHandler(Event::BeforePost, [](Dataset&) {
            throw fb::Error(-836, {}, QStringLiteral("Проверка не прошла"));
        });
        QVERIFY_THROWS_EXCEPTION(fb::Error, ds().post());
        QCOMPARE(ds().state(), State::Edit);
        QCOMPARE(ds().value(u"NAIM_MAT").toString(), QStringLiteral("Изменено"));
    }

    void beforePostCompletesTheRowThatIsWritten() {
        QVERIFY(ds().open());
        // The statement takes its values after this handler has run, so what it sets is both
        // written and shown. KOL_VO 4 gives SUMMA 8, in the cache and in the table.
        ds().setHandler(Event::BeforePost, [](Dataset& dataset) {
            dataset.setValue(u"OT_PERIOD", QDate(2001, 3, 1));
            dataset.setValue(u"SUMMA", dataset.value(u"KOL_VO").toDouble() * 2);
        });
        QVERIFY(ds().append());
        ds().setValue(u"IDNUM", 70);
        ds().setValue(u"NUM_DOK", QStringLiteral("П-70"));
        ds().setValue(u"KOL_VO", 4);
        QVERIFY(ds().post());
        QCOMPARE(ds().value(u"SUMMA").toDouble(), 8.0);
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT SUMMA FROM PRIHOD WHERE IDNUM = 70"))
                     .toDouble(),
                 8.0);
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT OT_PERIOD FROM PRIHOD WHERE IDNUM = 70"))
                     .toDateTime()
                     .date(),
                 QDate(2001, 3, 1));
    }

    void databaseErrorOnInsertKeepsTheTypedRow() {
        QVERIFY(ds().open());
        const QStringList cacheBefore = cacheOf(ds());
        QVERIFY(ds().append());
        // The name of the document is new, so the primary key is the one constraint that can fail.
        ds().setValue(u"IDNUM", 2); // taken
        ds().setValue(u"NUM_DOK", QStringLiteral("П-80"));
        ds().setValue(u"NAIM_MAT", QStringLiteral("Новый"));
        try {
            // post() must throw here. QFAIL right after it keeps a silent success from passing as
            // a caught error.
            ds().post();
            QFAIL("a duplicate key must fail");
        } catch (const fb::Error& error) {
            // -803 is Firebird's SQLCODE for a duplicate value in a unique key.
            QCOMPARE(error.sqlcode(), -803);
        }
        QCOMPARE(ds().state(), State::Insert);
        QCOMPARE(ds().recNo(), 4);
        QCOMPARE(ds().value(u"NAIM_MAT").toString(), QStringLiteral("Новый"));
        // The typed row stands fifth, at number 4, so the first four rows must be exactly the
        // fetched ones.
        QCOMPARE(cacheOf(ds()).mid(0, 4), cacheBefore);

        // Correcting the key and posting again is enough. The failed statement has not spoiled the
        // transaction, so no rollback is needed and the other typed values are still there.
        ds().setValue(u"IDNUM", 80);
        QVERIFY(ds().post());
        QCOMPARE(fixture_->rowsWith(80), 1);
        QCOMPARE(idnums(ds()), (QList<int>{1, 2, 3, 4, 80}));
    }

    void databaseErrorOnUpdateKeepsTheEditAndTheCache() {
        QVERIFY(ds().open());
        const QStringList cacheBefore = cacheOf(ds());
        QVERIFY(ds().edit());
        // The unique index on NUM_DOK refuses this when the update runs; setValue() itself does
        // not know about it and takes the value.
        ds().setValue(u"NUM_DOK", QStringLiteral("П-2")); // belongs to row 2
        QVERIFY_THROWS_EXCEPTION(fb::Error, ds().post());
        QCOMPARE(ds().state(), State::Edit);
        QCOMPARE(ds().value(u"NUM_DOK").toString(), QStringLiteral("П-2"));
        // After the failed update the fetched values must still be available, so that cancel() can
        // bring П-1 back.
        QVERIFY(ds().cancel());
        QCOMPARE(cacheOf(ds()), cacheBefore);
    }

    void databaseErrorOnDeleteKeepsTheRow() {
        QVERIFY(ds().open());
        QVERIFY(goToIdnum(3)); // referenced from PRIHOD_LINK
        const QStringList cacheBefore = cacheOf(ds());
        bool afterDelete = false;
        ds().setHandler(Event::AfterDelete, [&](Dataset&) { afterDelete = true; });
        QVERIFY_THROWS_EXCEPTION(fb::Error, ds().remove());
        // AfterDelete tells of a deletion that happened. A handler that commits there would
        // otherwise run after a failed one.
        QVERIFY(!afterDelete);
        QCOMPARE(ds().state(), State::Browse);
        QCOMPARE(ds().recNo(), 2);
        QCOMPARE(cacheOf(ds()), cacheBefore);
    }

    // Refused as it is set, naming the whole character, even one of two
    // UTF-16 halves; the row keeps what it had.
    void textWithoutAWin1251FormIsRefusedBeforeTheServer_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("a Chinese letter")
            << QStringLiteral("Кабель 中")
            << QStringLiteral("Символ «中» (U+4E2D) нельзя сохранить в поле «NAIM_MAT»");
        // U+1F600 is held as the two units D83D and DE00. The message has to join them; taken one
        // by one, it would name D83D, which is no character.
        QTest::newRow("an emoji of two halves")
            << QStringLiteral("Кабель 😀 медный")
            << QStringLiteral("Символ «😀» (U+1F600) нельзя сохранить в поле «NAIM_MAT»");
    }

    void textWithoutAWin1251FormIsRefusedBeforeTheServer() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        // Kept so that the check after the exception can show the field was not partly
        // overwritten, for instance with the text up to the bad character.
        const QVariant before = ds().value(u"NAIM_MAT");
        try {
            // Refused here and not at post(), so the message can name the field while the user is
            // still in it.
            ds().setValue(u"NAIM_MAT", text);
            QFAIL("the text was taken");
        } catch (const dataset::FieldValueError& error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(ds().state(), State::Edit);
        QCOMPARE(ds().value(u"NAIM_MAT"), before);
        ds().cancel();
    }

    void updateAndDeleteFindTheRowByItsOldIdnum() {
        QVERIFY(ds().open());
        QVERIFY(goToIdnum(2));
        QVERIFY(ds().edit());
        // The key itself is edited. The update must look for the old value 2 while it writes 20,
        // or it would find no row.
        ds().setValue(u"IDNUM", 20);
        ds().setValue(u"NAIM_MAT", QStringLiteral("Болт М10"));
        QVERIFY(ds().post());
        QCOMPARE(fixture_->rowsWith(2), 0);
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 20"))
                     .toString(),
                 QStringLiteral("Болт М10"));
        QCOMPARE(idnums(ds()), (QList<int>{1, 20, 3, 4}));
        // The row keeps its place after a change of key; the cache is not sorted again.
        QCOMPARE(ds().recNo(), 1);

        // The written IDNUM is now the old one.
        QVERIFY(ds().edit());
        // An update that still looked for IDNUM 2 would match nothing and raise no error. Reading
        // the new name back from the server is what shows that the right row was found.
        ds().setValue(u"NAIM_MAT", QStringLiteral("Болт М12"));
        QVERIFY(ds().post());
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 20"))
                     .toString(),
                 QStringLiteral("Болт М12"));

        QVERIFY(ds().edit());
        ds().setValue(u"IDNUM", 21); // an edit dropped by the delete
        // remove() during an edit drops the edit first and deletes by the stored key 20, not by
        // the typed 21.
        QVERIFY(ds().remove());
        QCOMPARE(fixture_->rowsWith(20), 0);
        QCOMPARE(fixture_->rowsWith(21), 0);
        QCOMPARE(idnums(ds()), (QList<int>{1, 3, 4}));
        // The cursor keeps its number and the next row moves up under it: number 1 is now IDNUM 3.
        QCOMPARE(ds().recNo(), 1);
        QCOMPARE(ds().state(), State::Browse);
        // Rows 1, 3, 4 and 5 remain. Row 5 was never in the dataset, so this also shows that the
        // delete did not reach beyond its key.
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT COUNT(*) FROM PRIHOD")).toInt(), 4);
    }

    void deletingTheLastRowsMovesTheCursorBack() {
        QVERIFY(ds().open());
        QVERIFY(ds().last());
        QVERIFY(ds().remove());
        // There is no row after the deleted one to move up, so the cursor steps back from 3 to 2.
        QCOMPARE(ds().recNo(), 2);
        QCOMPARE(ds().value(u"IDNUM").toInt(), 3);
        QVERIFY(ds().first());
        // Two deletions without moving in between: rows 1 and 2 go one after the other, and row 3
        // ends up under the cursor.
        QVERIFY(ds().remove());
        QVERIFY(ds().remove());
        QCOMPARE(ds().value(u"IDNUM").toInt(), 3);
        QVERIFY_THROWS_EXCEPTION(fb::Error, ds().remove()); // row 3 is referenced
        // Runs on the dataset's own transaction, so the next delete sees the link gone without a
        // commit.
        fixture_->exec(QStringLiteral("DELETE FROM PRIHOD_LINK"));
        QVERIFY(ds().remove());
        QVERIFY(ds().isEmpty());
        QCOMPARE(ds().recNo(), -1);
        QVERIFY(ds().eof() && ds().bof());
        // With no current row there is nothing to delete, and remove() says so by returning false
        // without an exception.
        QVERIFY(!ds().remove());
    }

    // Compares the whole cache after each step, so that a row shifted, lost or mixed up with its
    // neighbour shows, also when the row counts still agree.
    void rowsInTheMiddleComeAndGoWithoutDisturbingTheOthers() {
        QVERIFY(ds().open());
        const QStringList fetched = cacheOf(ds());
        QCOMPARE(fetched.size(), 4);

        QVERIFY(ds().moveTo(1));
        QVERIFY(ds().insert());
        // A cached value can be given to a row that is still being typed, and rowValue() must show
        // it at the new row's place, number 1.
        ds().setCachedValue(u"IDUSER", QStringLiteral("на экране"));
        QCOMPARE(ds().rowValue(1, ds().fieldByName(u"IDUSER").index()).toString(),
                 QStringLiteral("на экране"));
        QVERIFY(ds().cancel());
        // The cancelled row takes its cached value with it, and the old row 1 must come back with
        // its own IDUSER.
        QCOMPARE(cacheOf(ds()), fetched);

        QVERIFY(ds().insert());
        ds().setValue(u"IDNUM", 20);
        ds().setValue(u"NUM_DOK", QStringLiteral("П-20"));
        QVERIFY(ds().post());
        QStringList withNew = cacheOf(ds());
        QCOMPARE(withNew.size(), 5);
        // Columns are joined in the order of the select, so a row's text begins with IDNUM and
        // NUM_DOK. takeAt() also removes the new row, and the rest has to equal what was fetched.
        QVERIFY(withNew.takeAt(1).startsWith(QStringLiteral("20|П-20|")));
        QCOMPARE(withNew, fetched);

        // Deletes the row just posted. IDNUM 2 moves back under the cursor, which the next
        // remove() relies on.
        QVERIFY(ds().remove());
        QCOMPARE(cacheOf(ds()), fetched);
        QVERIFY(ds().remove()); // IDNUM 2, fetched
        QStringList rest = fetched;
        rest.removeAt(1);
        QCOMPARE(cacheOf(ds()), rest);
        QCOMPARE(fixture_->rowsWith(2), 0);
    }

    // The trigger puts a new number in IDUSER on each write, so a differing stamp on the server
    // proves the update ran, and the unchanged one in the cache proves the row was not read again.
    void postWritesWithoutReadingTheRowBack() {
        QVERIFY(ds().open());
        const QString fetchedStamp = ds().value(u"IDUSER").toString();
        QVERIFY(ds().edit());
        ds().setValue(u"KOL_VO", 13.0);
        QVERIFY(ds().post());
        const QString serverStamp =
            fixture_->scalar(QStringLiteral("SELECT IDUSER FROM PRIHOD WHERE IDNUM = 1"))
                .toString();
        QVERIFY(serverStamp != fetchedStamp);
        QCOMPARE(ds().value(u"IDUSER").toString(), fetchedStamp);
        QCOMPARE(ds().value(u"KOL_VO").toDouble(), 13.0);
    }

    void cachedValuesShowWithoutBeingWritten() {
        QVERIFY(ds().open());
        // How a caller shows what the trigger wrote: after the post it reads the stamp for this
        // key and puts it in the cache. The query uses the same transaction, since another one
        // would not see the uncommitted row.
        ds().setHandler(Event::AfterPost, [this](Dataset& dataset) {
            fb::Statement stamp(
                fixture_->transaction(),
                QStringLiteral("SELECT IDUSER, DATE_M FROM PRIHOD WHERE IDNUM = ?"));
            stamp.setValue(0, dataset.value(u"IDNUM"));
            stamp.execute();
            QVERIFY(stamp.fetch());
            // setValue() would mark the row as changed and lead to another write, which would
            // change the stamp again. The cached value avoids that.
            dataset.setCachedValue(u"IDUSER", stamp.value(0));
            dataset.setCachedValue(u"DATE_M", stamp.value(1));
        });
        QVERIFY(ds().edit());
        ds().setValue(u"KOL_VO", 14.0);
        QVERIFY(ds().post());
        const QString serverStamp =
            fixture_->scalar(QStringLiteral("SELECT IDUSER FROM PRIHOD WHERE IDNUM = 1"))
                .toString();
        QCOMPARE(ds().value(u"IDUSER").toString(), serverStamp);
        QVERIFY(ds().value(u"DATE_M").toDateTime().isValid());
        // Setting cached values in the handler neither starts an edit nor leaves the row marked as
        // changed.
        QCOMPARE(ds().state(), State::Browse);
        QVERIFY(!ds().isModified());

        // Nothing goes to the server: a cached name is not in the table.
        ds().setCachedValue(u"NAIM_MAT", QStringLiteral("Только на экране"));
        QCOMPARE(ds().value(u"NAIM_MAT").toString(), QStringLiteral("Только на экране"));
        // An unchanged stamp is the stronger proof: any update of the row, whatever its columns,
        // would have fired the trigger and raised the number.
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT IDUSER FROM PRIHOD WHERE IDNUM = 1"))
                     .toString(),
                 serverStamp);
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT NAIM_MAT FROM PRIHOD WHERE IDNUM = 1"))
                     .toString(),
                 QStringLiteral("Кабель медный"));
    }

    void cachedValueWhileTypingDoesNotMarkTheRowModified() {
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        ds().setCachedValue(u"IDUSER", QStringLiteral("SYSDBA 0"));
        // Were it marked as changed, leaving the row would post it instead of cancelling the edit.
        QVERIFY(!ds().isModified());
        QCOMPARE(ds().value(u"IDUSER").toString(), QStringLiteral("SYSDBA 0"));
        QVERIFY(ds().cancel());
        // cancel() takes back what was typed but not the cached value, which belongs to the row
        // and not to the edit.
        QCOMPARE(ds().value(u"IDUSER").toString(), QStringLiteral("SYSDBA 0"));
    }

    void orderByReplacesTheLastLineAndKeepsTheParameters() {
        QVERIFY(ds().open());
        // Moved off the first row so that the check for row 0 below shows the cursor starting
        // over.
        QVERIFY(ds().moveTo(2));
        QSignalSpy resets(&ds(), &Dataset::rowsReset);
        int opens = 0;
        ds().setHandler(Event::AfterOpen, [&](Dataset&) { ++opens; });
        ds().setOrderBy(QStringLiteral("naim_mat"));
        QVERIFY(ds().isOpen());
        // A new order on an open dataset means closing and opening it again, so the open handler
        // runs once, as for any other opening.
        QCOMPARE(opens, 1);
        QCOMPARE(resets.count(), 1); // controls were disabled meanwhile
        const QStringList lines = ds().selectSql().split(QLatin1Char('\n'));
        // The field is found in any case and its own name, not the given text, is put into the
        // statement.
        QCOMPARE(lines.last(), QStringLiteral("ORDER BY NAIM_MAT"));
        QCOMPARE(lines.mid(0, lines.size() - 1),
                 test::PrihodFixture::selectSql.split(QLatin1Char('\n')).mid(0, lines.size() - 1));
        // Byte order of WIN1251: capitals before small letters.
        QCOMPARE(idnums(ds()), (QList<int>{4, 3, 1, 2}));
        QCOMPARE(ds().recNo(), 0);
        QCOMPARE(ds().param(QStringLiteral("PAR_SKLAD")).toString(), QStringLiteral("000001"));

        ds().setOrderBy(QStringLiteral("KOL_VO"));
        // By quantity the rows are 3, 7, 12.5 and 100, which are IDNUM 3, 4, 1 and 2.
        QCOMPARE(idnums(ds()), (QList<int>{3, 4, 1, 2}));
        // The second call has to replace the line that the first one wrote, not add another below
        // it.
        QCOMPARE(ds().selectSql().count(QStringLiteral("ORDER BY")), 1);

        ds().close();
        ds().open();
        QCOMPARE(idnums(ds()), (QList<int>{3, 4, 1, 2}));
    }

    // The column becomes part of the statement's text, so nothing but the name of one field may
    // pass. A direction or a column position would be valid SQL and is refused all the same.
    void orderByRefusesAnythingButAField_data() {
        QTest::addColumn<QString>("column");
        QTest::newRow("unknown") << "NO_SUCH";
        QTest::newRow("statement") << "IDNUM; DELETE FROM PRIHOD";
        QTest::newRow("direction") << "NAIM_MAT DESC";
        QTest::newRow("two fields") << "NAIM_MAT, IDNUM";
        QTest::newRow("position") << "1";
        QTest::newRow("empty") << "";
    }

    void orderByRefusesAnythingButAField() {
        QFETCH(QString, column);
        QVERIFY(ds().open());
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().setOrderBy(column));
        // The name is checked before anything is changed: the text, the open rows and the cursor's
        // dataset stay as they were.
        QCOMPARE(ds().selectSql(), test::PrihodFixture::selectSql);
        QVERIFY(ds().isOpen());
        QCOMPARE(ds().recordCount(), 4);
        // Notifications are held back while reordering, so an exception on the way must not leave
        // them switched off.
        QVERIFY(!ds().controlsDisabled());
    }

    void orderByAppendsALineToASelectWithoutOne() {
        Dataset info(fixture_->transaction());
        info.setSelectSql(QStringLiteral("SELECT IDNUM, KOL_VO\nFROM PRIHOD"));
        QVERIFY(info.open());
        info.setOrderBy(QStringLiteral("KOL_VO"));
        // The last line is the FROM clause, not an ORDER BY, so it has to be kept and a new line
        // added after it.
        QCOMPARE(info.selectSql(),
                 QStringLiteral("SELECT IDNUM, KOL_VO\nFROM PRIHOD\nORDER BY KOL_VO"));
        // This select has no WHERE, so row 5 takes part and comes first with quantity 1.
        QCOMPARE(idnums(info), (QList<int>{5, 3, 4, 1, 2}));
    }

    // While the dataset is closed the text alone changes. The rows then come by SUMMA: 9.99, 50.5,
    // 70 and 1250.
    void orderByOfAClosedDatasetAppliesAtTheNextOpen() {
        ds().setOrderBy(QStringLiteral("SUMMA"));
        QVERIFY(!ds().isOpen());
        QVERIFY(ds().open());
        QCOMPARE(idnums(ds()), (QList<int>{3, 2, 4, 1}));
    }

    void namedParametersOutsideLiteralsAndComments() {
        Dataset named(fixture_->transaction());
        // Four places look like parameters besides the real one: a quoted text, a block comment, a
        // line comment and the same name in small letters. The last counts as PAR_SKLAD again, the
        // other three are left alone.
        named.setSelectSql(
            QStringLiteral("SELECT IDNUM, ':PAR_NOT_A_PARAM' AS NOTE /* :PAR_IN_COMMENT */\n"
                           "FROM PRIHOD -- :PAR_LINE_COMMENT\n"
                           "WHERE POLUCH = :PAR_SKLAD OR POST = :par_sklad\n"
                           "ORDER BY IDNUM"));
        QCOMPARE(named.paramNames(), QStringList{"PAR_SKLAD"});
        QVERIFY_THROWS_EXCEPTION(dataset::Error,
                                 named.setParam(QStringLiteral("PAR_IN_COMMENT"), 1));
        // One call fills both places. Warehouse 000002 receives row 3 and supplies none, so a
        // single row comes back.
        named.setParam(QStringLiteral("par_sklad"), QStringLiteral("000002"));
        QVERIFY(named.open());
        QCOMPARE(idnums(named), (QList<int>{3}));
        QCOMPARE(named.value(u"NOTE").toString(), QStringLiteral(":PAR_NOT_A_PARAM"));
    }

    void parametersStayAcrossCloseOpenAndANewText() {
        QVERIFY(ds().open());
        ds().close();
        QVERIFY(ds().open());
        QCOMPARE(idnums(ds()), (QList<int>{1, 2, 3, 4}));
        ds().close();
        // The old statements name fields such as NUM_DOK, which the new select does not have, and
        // open() would refuse them. They are cleared first.
        for (const auto set :
             {&Dataset::setInsertSql, &Dataset::setUpdateSql, &Dataset::setDeleteSql})
            (ds().*set)(QString());
        ds().setSelectSql(QStringLiteral("SELECT IDNUM, NAIM_MAT FROM PRIHOD\n"
                                         "WHERE POLUCH = :PAR_SKLAD\n"
                                         "ORDER BY IDNUM DESC"));
        // A parameter whose name is also in the new text keeps its value; it was not set again
        // here.
        QCOMPARE(ds().param(QStringLiteral("PAR_SKLAD")).toString(), QStringLiteral("000001"));
        QVERIFY(ds().open());
        // No period is asked for now, so April's row 5 comes in, while row 3 drops out because
        // POST no longer counts.
        QCOMPARE(idnums(ds()), (QList<int>{5, 4, 2, 1}));
        QCOMPARE(ds().fieldCount(), 2);
    }

    void unsetParametersAreNull() {
        Dataset fresh(fixture_->transaction());
        fresh.setSelectSql(test::PrihodFixture::selectSql);
        // Nothing is reported for parameters left unset. A comparison with null is never true in
        // SQL, so the select runs and returns no rows.
        QVERIFY(fresh.open());
        QVERIFY(fresh.isEmpty());
    }

    void textsChangeOnlyWhileClosed() {
        QVERIFY(ds().open());
        // The open rows and fields come from the current text, so changing it under them is
        // refused and the old text stays.
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().setSelectSql(QStringLiteral("SELECT 1")));
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().setUpdateSql(QString()));
        QCOMPARE(ds().selectSql(), test::PrihodFixture::selectSql);
    }

    void modifyStatementsNameOnlyFields() {
        // Parameters of the writing statements are field names, or OLD_ and a field name. The
        // wrong one is taken here and found at open(), when the select's fields are known; the
        // dataset then stays closed.
        ds().setUpdateSql(
            QStringLiteral("UPDATE PRIHOD SET NAIM_MAT = :NAIM_MAT WHERE IDNUM = :OLD_NOTHING"));
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().open());
        QVERIFY(!ds().isOpen());
    }

    void locate_data() {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("partialKey");
        QTest::addColumn<int>("found"); // IDNUM, 0 for none
        QTest::newRow("code") << "KOD_MAT" << QVariantList{"10010003"} << false << false << 3;
        // Field names are split at the semicolon, freed of blanks and matched in any case.
        QTest::newRow("two fields with blanks around")
            << " poluch ; kod_mat " << QVariantList{"000001", "10010004"} << false << false << 4;
        // Warehouse 000002 is on row 3 and the code on row 4. All values have to match on the same
        // row, so nothing is found.
        QTest::newRow("two fields, no row has both")
            << "POLUCH;KOD_MAT" << QVariantList{"000002", "10010004"} << false << false << 0;
        QTest::newRow("case differs")
            << "NAIM_MAT" << QVariantList{"КАБЕЛЬ МЕДНЫЙ"} << false << false << 0;
        QTest::newRow("case ignored")
            << "NAIM_MAT" << QVariantList{"КАБЕЛЬ МЕДНЫЙ"} << true << false << 1;
        QTest::newRow("start of the text")
            << "NAIM_MAT" << QVariantList{"Каб"} << false << true << 1;
        QTest::newRow("start in another case")
            << "NAIM_MAT" << QVariantList{"БОЛТ"} << true << true << 2;
        QTest::newRow("start needs the case")
            << "NAIM_MAT" << QVariantList{"БОЛТ"} << false << true << 0;
        QTest::newRow("whole text needed")
            << "NAIM_MAT" << QVariantList{"Каб"} << false << false << 0;
        QTest::newRow("number") << "KOL_VO" << QVariantList{7} << false << false << 4;
        // The value is compared as a number, so the text 100 finds 100.0.
        QTest::newRow("number as text") << "KOL_VO" << QVariantList{"100"} << false << false << 2;
        // As text, 12.5 and 100 both begin with 1. A partial key applies to text fields, and for a
        // number the whole value must be equal.
        QTest::newRow("number does not match partially")
            << "KOL_VO" << QVariantList{1} << false << true << 0;
        QTest::newRow("date") << "DATE_DOK" << QVariantList{QDate(2001, 3, 6)} << false << false
                              << 2;
        // All four rows have a NUM_DOK, so null finds none; it must not act as a wildcard either.
        QTest::newRow("null") << "NUM_DOK" << QVariantList{QVariant()} << false << false << 0;
    }

    void locate() {
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, partialKey);
        QFETCH(int, found);
        QVERIFY(ds().open());
        QVERIFY(ds().last()); // so that finding row 4 is not staying
        QVERIFY(ds().prior());
        // The cursor now stands on number 2, IDNUM 3. A search that fails must leave it there, and
        // one that finds this very row still returns true.
        const int start = ds().recNo();
        QCOMPARE(ds().locate(fields, values, {caseInsensitive, partialKey}), found != 0);
        if (found)
            QCOMPARE(ds().value(u"IDNUM").toInt(), found);
        else
            QCOMPARE(ds().recNo(), start);
    }

    void locateRefusesUnknownFieldsAndCountMismatch() {
        QVERIFY(ds().open());
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().locate(QStringLiteral("NOPE"), {1}));
        // SKLAD is no column of the select, although a parameter has a similar name.
        QVERIFY_THROWS_EXCEPTION(dataset::Error,
                                 ds().locate(QStringLiteral("SKLAD;KOD_MAT"), {QVariant()}));
        // Both fields exist, so this failure comes from one value being given for two names.
        QVERIFY_THROWS_EXCEPTION(dataset::Error, ds().locate(QStringLiteral("IDNUM;KOD_MAT"), {1}));
    }

    void disabledControlsHoldNotificationsBack() {
        QVERIFY(ds().open());
        QSignalSpy data(&ds(), &Dataset::dataChanged);
        QSignalSpy resets(&ds(), &Dataset::rowsReset);
        QSignalSpy moves(&ds(), &Dataset::currentRowChanged);
        QSignalSpy changes(&ds(), &Dataset::rowChanged);
        QSignalSpy states(&ds(), &Dataset::stateChanged);
        int scrolls = 0;
        ds().setHandler(Event::AfterScroll, [&](Dataset&) { ++scrolls; });
        {
            // Calls nest: with the guard and the explicit call the controls are disabled twice,
            // and one enableControls() is not enough to bring the notifications back.
            const dataset::DisabledControls outer(ds());
            ds().disableControls();
            QVERIFY(ds().next());
            QVERIFY(ds().edit());
            ds().setValue(u"NAIM_MAT", QStringLiteral("Болт"));
            QVERIFY(ds().post());
            QVERIFY(ds().append());
            QVERIFY(ds().cancel());
            ds().close();
            QVERIFY(ds().open());
            ds().enableControls();
            QVERIFY(ds().controlsDisabled());
            // The signals are silent through a scroll, an edit, a post, a cancelled row and a
            // reopening, even after the inner enableControls().
            QCOMPARE(data.count() + resets.count() + moves.count() + changes.count() +
                         states.count(),
                     0);
        }
        QVERIFY(!ds().controlsDisabled());
        // next(), append(), cancel() and open() scroll once each. Handlers are part of the
        // program's logic, so they run even while the display is held back.
        QCOMPARE(scrolls, 4); // events still fire
        // Everything held back is replaced by one reset and one data change when the guard ends,
        // not replayed signal by signal.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(data.count(), 1);
        // -1 means that no single field is meant, so a receiver has to read all of them again.
        QCOMPARE(data.first().first().toInt(), -1);
        // The count of nested calls does not go below zero; otherwise the next disableControls()
        // would merely bring it back to zero and hold nothing back.
        ds().enableControls(); // unbalanced: ignored
        QCOMPARE(resets.count(), 1);
    }

    void dataChangeNotification() {
        QSignalSpy data(&ds(), &Dataset::dataChanged);
        QVERIFY(ds().open());
        QCOMPARE(data.count(), 1);
        QVERIFY(ds().next());
        QCOMPARE(data.count(), 2);
        QVERIFY(ds().edit());
        ds().setValue(u"KOL_VO", 5);
        // edit() sends nothing by itself, so the third signal is the changed value, and it carries
        // that field's number.
        QCOMPARE(data.count(), 3);
        QCOMPARE(data.last().first().toInt(), ds().fieldByName(u"KOL_VO").index());
        QVERIFY(ds().post());
        QCOMPARE(data.count(), 4);
        QCOMPARE(data.last().first().toInt(), -1);
        QVERIFY(ds().refresh());
        // The rows are fetched again, yet receivers hear of it once, not once for closing and once
        // for opening.
        QCOMPARE(data.count(), 5);
        ds().close();
        // Closing is announced too, so that controls can clear the values they show.
        QCOMPARE(data.count(), 6);
    }

    void fieldChangesReachReceiversThatComeAndGo() {
        QVERIFY(ds().open());
        QVERIFY(ds().edit());
        const int kolVo = ds().fieldByName(u"KOL_VO").index();
        // A change without any receiver has to work and must not upset those that connect later.
        ds().setValue(u"KOL_VO", 1.0); // nobody listens yet

        QList<int> rows;
        auto receiver = std::make_unique<QObject>();
        // The connection is kept so that it can be cut alone, while the data source stays
        // connected.
        const auto rowConnection =
            connect(&ds(), &Dataset::rowChanged, receiver.get(), [&rows](int row) { rows << row; });
        dataset::DataSource source(&ds());
        QSignalSpy fromSource(&source, &dataset::DataSource::dataChanged);
        ds().setValue(u"KOL_VO", 2.0);
        QCOMPARE(rows, (QList<int>{ds().recNo()}));
        QCOMPARE(fromSource.count(), 1);
        QCOMPARE(fromSource.last().first().toInt(), kolVo);

        disconnect(rowConnection);
        ds().setValue(u"KOL_VO", 3.0);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(fromSource.count(), 2); // the other receiver still hears

        connect(&ds(), &Dataset::rowChanged, receiver.get(), [&rows](int row) { rows << row; });
        // Cuts all connections between the dataset and this receiver, however they were made. A
        // second way of leaving, beside the single connection above.
        disconnect(&ds(), nullptr, receiver.get(), nullptr);
        source.setDataset(nullptr);
        // Cleared after the switch, since setDataset() sends a signal of its own that would spoil
        // the count of 0 below.
        fromSource.clear();
        receiver = std::make_unique<QObject>();
        connect(&ds(), &Dataset::rowChanged, receiver.get(), [&rows](int row) { rows << row; });
        QSignalSpy data(&ds(), &Dataset::dataChanged);
        ds().setValue(u"KOL_VO", 4.0);
        // One more than before: the new receiver heard the change and the disconnected one did
        // not. An old connection still alive would have made it three.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(data.count(), 1);
        QCOMPARE(fromSource.count(), 0);

        // Destroying a QObject ends its connections, so the next change must pass it by and still
        // reach the spy.
        receiver.reset();
        ds().setValue(u"KOL_VO", 5.0);
        QCOMPARE(data.count(), 2);
        QCOMPARE(data.last().first().toInt(), kolVo);
    }

    void dataSourceFollowsItsDataset() {
        QVERIFY(ds().open());
        Dataset other(fixture_->transaction());
        dataset::DataSource source;
        QSignalSpy data(&source, &dataset::DataSource::dataChanged);
        QSignalSpy states(&source, &dataset::DataSource::stateChanged);
        source.setDataset(&ds());
        // Attaching counts as a change: the source reports data and state at once, so controls
        // need not wait for the first scroll.
        QCOMPARE(data.count(), 1);
        QCOMPARE(states.last().first().value<State>(), State::Browse);
        QVERIFY(ds().edit());
        QCOMPARE(states.last().first().value<State>(), State::Edit);
        source.setDataset(&other);
        // The other dataset was never opened. Switching reports its state, not the Edit state of
        // the one just left.
        QCOMPARE(states.last().first().value<State>(), State::Inactive);
        const qsizetype seen = data.count();
        QVERIFY(ds().cancel());
        QVERIFY(ds().next());
        QCOMPARE(data.count(), seen); // the old dataset is no longer followed
        {
            auto shortLived = fixture_->makeDataset();
            source.setDataset(shortLived.get());
        }
        // The dataset was destroyed while attached, and the source must drop its pointer rather
        // than keep one to a deleted object.
        QCOMPARE(source.dataset(), nullptr);
    }

    void refreshStaysOnTheSameRow() {
        QVERIFY(ds().open());
        QVERIFY(goToIdnum(3));
        // Inserted past the dataset but on its transaction, so refresh() sees it without a commit.
        // IDNUM 0 sorts first and pushes the other rows down by one.
        fixture_->exec(QStringLiteral("INSERT INTO PRIHOD (IDNUM, NUM_DOK, POLUCH, OT_PERIOD) "
                                      "VALUES (0, 'П-0', '000001', '2001-03-01')"));
        QVERIFY(ds().refresh());
        QCOMPARE(idnums(ds()), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(ds().value(u"IDNUM").toInt(), 3);
        // The cursor follows the row and not its number: IDNUM 3 was number 2 before the refresh
        // and is number 3 now.
        QCOMPARE(ds().recNo(), 3);

        fixture_->exec(QStringLiteral("DELETE FROM PRIHOD_LINK"));
        fixture_->exec(QStringLiteral("DELETE FROM PRIHOD WHERE IDNUM = 3"));
        QVERIFY(ds().refresh());
        QCOMPARE(ds().recNo(), 3); // gone: the same row number
        QCOMPARE(ds().value(u"IDNUM").toInt(), 4);
    }

    void commitRetainingAfterPostKeepsTheDatasetOpen() {
        QVERIFY(ds().open());
        // commitRetaining() makes the work permanent but keeps the transaction's context, so the
        // dataset stays open and the next row can be typed straight away.
        ds().setHandler(Event::AfterPost,
                        [this](Dataset&) { fixture_->transaction().commitRetaining(); });
        ds().setHandler(Event::AfterDelete,
                        [this](Dataset&) { fixture_->transaction().commitRetaining(); });
        for (int idnum : {90, 91}) {
            QVERIFY(ds().append());
            ds().setValue(u"IDNUM", idnum);
            ds().setValue(u"NUM_DOK", QStringLiteral("П-%1").arg(idnum));
            QVERIFY(ds().post());
        }
        QVERIFY(ds().isOpen());
        QCOMPARE(idnums(ds()), (QList<int>{1, 2, 3, 4, 90, 91}));
        QVERIFY(ds().first());
        QVERIFY(ds().edit());
        ds().setValue(u"KOL_VO", 99);
        QVERIFY(ds().post());
        // first() put the cursor on IDNUM 1, so this deletes the row just edited, and AfterDelete
        // commits that as well.
        QVERIFY(ds().remove());

        // Another attachment sees the committed work.
        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        fb::Transaction transaction(other);
        fb::Statement count(
            transaction, QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE IDNUM IN (1, 90, 91)"));
        count.execute();
        QVERIFY(count.fetch());
        // 90 and 91 are there and 1 is gone. Without the commits this attachment would still count
        // 1 and miss the other two.
        QCOMPARE(count.asInt(0), 2);
    }

    void cyrillicRoundTrip() {
        // Letters and signs beyond plain А to я, which WIN1251 has too. Ё and ё lie outside the
        // run of the other letters, so simple arithmetic for changing case would miss them.
        const QString name = QStringLiteral("Ёлка «новогодняя» №5 — ёЁ, щ");
        QVERIFY(ds().open());
        QVERIFY(ds().append());
        ds().setValue(u"IDNUM", 95);
        ds().setValue(u"NUM_DOK", QStringLiteral("Ф-95"));
        // Warehouse and period are set this time, because the row has to come back from the select
        // after the dataset is opened again.
        ds().setValue(u"POLUCH", QStringLiteral("000001"));
        ds().setValue(u"OT_PERIOD", QDate(2001, 3, 1));
        ds().setValue(u"NAIM_MAT", name);
        QVERIFY(ds().post());
        fixture_->transaction().commitRetaining();
        // Closing drops the cached text, so the name compared below has been to the server and
        // back.
        ds().close();
        QVERIFY(ds().open());
        // Finds the name by its beginning in capitals, so Л must match л and the quotation marks
        // must match as they are.
        QVERIFY(ds().locate(QStringLiteral("NAIM_MAT"), {QStringLiteral("ЁЛКА «НОВОГОДНЯЯ»")},
                            {.caseInsensitive = true, .partialKey = true}));
        QCOMPARE(ds().value(u"NAIM_MAT").toString(), name);
        QCOMPARE(ds().value(u"NUM_DOK").toString(), QStringLiteral("Ф-95"));
    }

    void firebirdRefusesMissingModifyPermissionsAtPrepare_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        QTest::newRow("select") << "SELECT IDNUM FROM PRIHOD" << false;
        QTest::newRow("insert") << "INSERT INTO PRIHOD (IDNUM) VALUES (?)" << true;
        QTest::newRow("update") << "UPDATE PRIHOD SET KOL_VO = ? WHERE IDNUM = ?" << true;
        QTest::newRow("delete") << "DELETE FROM PRIHOD WHERE IDNUM = ?" << true;
    }

    // What the read-only fallback builds on: for a user who may only read
    // the table, Firebird refuses the insert, update and delete statements
    // (SQLCODE -551) when they are prepared, before anything runs.
    void firebirdRefusesMissingModifyPermissionsAtPrepare() {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        fb::Attachment clerk = fb::Attachment::attach(fixture_->database().params("CLERK"));
        fb::Transaction transaction(clerk);
        try {
            fb::Statement statement(transaction, sql);
            // Reached when the constructor did not throw. The statement is never executed and its
            // parameters stay unset, so a refusal can come from the preparation alone.
            QVERIFY(!refused);
        } catch (const fb::Error& error) {
            QVERIFY2(refused, error.what());
            QCOMPARE(error.sqlcode(), -551);
        }
    }

    void userWithoutModifyRightsGetsAReadOnlyDataset_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("may only read") << "CLERK" << true;
        QTest::newRow("may change") << "KEEPER" << false;
    }

    void userWithoutModifyRightsGetsAReadOnlyDataset() {
        QFETCH(QString, user);
        QFETCH(bool, readOnly);
        fb::Attachment attachment = fb::Attachment::attach(fixture_->database().params(user));
        fb::Transaction transaction(attachment);
        {
            // Lives in a block of its own, so that it is gone before the transaction it works on
            // is rolled back.
            Dataset dataset(transaction);
            dataset.setSelectSql(test::PrihodFixture::selectSql);
            dataset.setInsertSql(test::PrihodFixture::insertSql);
            dataset.setUpdateSql(test::PrihodFixture::updateSql);
            dataset.setDeleteSql(test::PrihodFixture::deleteSql);
            test::PrihodFixture::setMarch(dataset);
            int opens = 0;
            dataset.setHandler(Event::AfterOpen, [&](Dataset&) { ++opens; });

            QVERIFY(dataset.open());
            // The change to read-only happens inside the one open(), so a user without the rights
            // does not see the open handler run twice.
            QCOMPARE(opens, 1);
            QCOMPARE(dataset.state(), State::Browse);
            QCOMPARE(idnums(dataset), (QList<int>{1, 2, 3, 4}));
            QCOMPARE(dataset.isReadOnly(), readOnly);
            QCOMPARE(dataset.canInsert(), !readOnly);
            QCOMPARE(dataset.canEdit(), !readOnly);
            QCOMPARE(dataset.canDelete(), !readOnly);
            // With read-only set, insert() and edit() return false as if refused, and no exception
            // reaches the user.
            QCOMPARE(dataset.insert(), !readOnly);
            // Ends KEEPER's new row. For CLERK there is nothing to cancel, and cancel() returns
            // true in that case too.
            QVERIFY(dataset.cancel());
            QCOMPARE(dataset.edit(), !readOnly);
            QVERIFY(dataset.cancel());
            if (readOnly) {
                QVERIFY(!dataset.remove());
                QCOMPARE(dataset.recordCount(), 4);
                // The refused texts are dropped, so the dataset will not try to prepare them
                // again.
                QVERIFY(dataset.insertSql().isEmpty());
                // For the rest of its life, even when given the statements again.
                dataset.close();
                dataset.setUpdateSql(test::PrihodFixture::updateSql);
                QVERIFY(dataset.open());
                QVERIFY(dataset.isReadOnly());
                QVERIFY(!dataset.edit());
            }
            QCOMPARE(dataset.state(), State::Browse);
        }
        transaction.rollback();
    }

    void userWhoMayNotReadGetsTheError() {
        fb::Attachment attachment = fb::Attachment::attach(fixture_->database().params("NOBODY"));
        fb::Transaction transaction(attachment);
        {
            Dataset dataset(transaction);
            dataset.setSelectSql(test::PrihodFixture::selectSql);
            // Given on purpose: a refused delete has the same SQLCODE as a refused select. Here
            // the select itself fails, so the dataset must report the error and not fall back to
            // read-only.
            dataset.setDeleteSql(test::PrihodFixture::deleteSql);
            try {
                dataset.open();
                QFAIL("the select must be refused");
            } catch (const fb::Error& error) {
                QCOMPARE(error.sqlcode(), -551);
            }
            // After the failed open the dataset is closed, not half open with fields and no rows.
            QCOMPARE(dataset.state(), State::Inactive);
        }
        transaction.rollback();
    }

    void unpreparedDatasetOpensAgainAfterReconnecting() {
        QVERIFY(ds().open());
        ds().setDisplayFormat(QStringLiteral("KOL_VO"), QStringLiteral("0.000"));
        // Callers may hold on to a field, so its address is compared after the reconnection.
        const dataset::Field* quantity = &ds().fieldByName(u"KOL_VO");
        // Closes the dataset and lets go of its prepared statements, which belong to the
        // attachment about to be detached.
        ds().unprepare();
        QVERIFY(!ds().isOpen());

        fixture_->transaction().rollback();
        fixture_->attachment().detach();
        // Assigned to the fixture's own object, the one its transaction was built on, so the same
        // transaction and dataset go on with the new connection.
        fixture_->attachment() = fb::Attachment::attach(fixture_->database().params());

        QVERIFY(ds().open());
        QCOMPARE(ds().recordCount(), 4);
        QCOMPARE(&ds().fieldByName(u"KOL_VO"), quantity); // fields live on by name
        // The format was given to the field before the connection was dropped and still applies,
        // without being set again.
        QCOMPARE(quantity->displayText(), QStringLiteral("12.500"));
        // Editing and posting show that the writing statements were prepared again as well, not
        // just the select.
        QVERIFY(ds().edit());
        ds().setValue(u"KOL_VO", 1);
        QVERIFY(ds().post());
    }
};

// Runs the tests with a core application and an event loop but no GUI. The moc file below is
// needed because a class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestDataset)
#include "test_dataset.moc"
