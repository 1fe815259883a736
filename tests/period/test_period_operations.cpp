// The month-end operations through the data module on a real embedded
// database: every question answered Yes and No, the exact texts and kinds of
// the messages, the refused second close, the session and datasets after a
// close, the deletions of one warehouse, the transfer to account 30, and
// the hourglass around the long calls, also when they fail.
#include "data/DataModuleFixture.h"

#include "data/ConnectionSplash.h"
#include "data/Session.h"
#include "data/period/NextPeriod.h"
#include "data/period/PeriodOperations.h"
#include "platform/dataset/Dataset.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

using namespace torvek;
using data::PeriodOperations;
using Kind = data::Messages::Kind;

namespace {

using Handler = void (PeriodOperations::*)();

const QString closeQuestion = QStringLiteral("Подтвердите переход на следующий отчетный период");
const QString closeDone = QStringLiteral("Операция перехода завершена.");
const QString closeRefused =
    QStringLiteral("Данные в следующем отчетном периоде уже имеются. Переход невозможен");
const QString deletionDone = QStringLiteral("Операция удаления завершена.");
const QString transferQuestion =
    QStringLiteral("Подтвердите экспорт данных в забалансовый 30-й счет");
// The month after the fixture's own period, March 2001, and so the one a plain close fills.
const QDate april(2001, 4, 1);
// Triggers of this suite's database fail the close from July 2001 and the
// transfer of September 2001, as a server error would.
const QDate failingClose(2001, 7, 1);
// A transfer writes its receipts into the period it runs for, so the trigger watches September
// itself. A close writes one month ahead, so for July the trigger watches August.
const QDate failingTransfer(2001, 9, 1);

// What sets one deletion apart from the others: the handler, its question, the text shown when the
// server deletes nothing, and where the rows are counted.
struct Deletion {
    Handler handler;
    QString question;
    QString error;
    QString table;
    // The warehouse stands in a different column of each table: SKLAD for balances, the receiver
    // POLUCH for receipts, the sender OTPR for issues.
    QString warehouseColumn;
};

// The order is relied on: the deletion tests use 0, 1 and 2 as index here, as row name and to pick
// the pane, for balances, receipts and issues.
const Deletion deletions[] = {
    {&PeriodOperations::DelOstClick,
     QStringLiteral("Подтвердите удаление остатков за текущий период !"),
     QStringLiteral("Ошибка удаления остатков."), QStringLiteral("OSTATKY"),
     QStringLiteral("SKLAD")},
    {&PeriodOperations::DelPrihClick,
     QStringLiteral("Подтвердите удаление прихода за текущий период !"),
     QStringLiteral("Ошибка удаления прихода."), QStringLiteral("PRIHOD"),
     QStringLiteral("POLUCH")},
    {&PeriodOperations::DelRashClick,
     QStringLiteral("Подтвердите удаление расхода за текущий период !"),
     QStringLiteral("Ошибка удаления расхода."), QStringLiteral("RASHOD"), QStringLiteral("OTPR")},
};

class RecordingSplash : public data::ConnectionSplash {
public:
    void showSplash() override { ++shown; }
    void releaseSplash() override { ++released; }
    int shown = 0;
    int released = 0;
};

// The hourglass as the operations ask for it: how often it went up and came
// down again, and whether an error passed through it.
struct RecordingHourglass {
    int shown = 0;
    int restored = 0;
    bool failed = false;

    // The returned function keeps a pointer to this object, so the hourglass must outlive the
    // operations that were given it. A call that succeeds counts one up and one down; a failing
    // one counts the same and sets failed as well.
    PeriodOperations::WhileBusy whileBusy() {
        return [this](const std::function<void()>& call) {
            ++shown;
            try {
                call();
            } catch (...) {
                failed = true;
                ++restored;
                // Passed on unchanged, so the test can check that the server's error reaches the
                // caller of the operation with its own type.
                throw;
            }
            ++restored;
        };
    }
};

} // namespace

// Lets the data tables carry a pointer to a member function through addColumn and QFETCH. It
// stands before the class because the test methods there already use the type.
Q_DECLARE_METATYPE(Handler)

class TestPeriodOperations : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataModuleFixture> fixture_;
    // Declared before operations_ and so destroyed after it, since the function handed to the
    // operations points here.
    RecordingHourglass hourglass_;
    std::unique_ptr<PeriodOperations> operations_;

    data::TdmMain& dm() { return fixture_->dm(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }
    data::Session& session() { return data::Session::current(); }

    // unique_ptr has no ->* operator, hence the plain pointer. operations_ is set by init() and is
    // there for the length of one test.
    void run(Handler handler) { (operations_.get()->*handler)(); }

    // Opens the session for another period, as the period selection does.
    void openPeriod(const QDate& start) {
        // The start is assigned first, so that periodEnd() on the next line answers for the new
        // period and SelectBases gets both of its ends.
        session().periodStart = start;
        dm().SelectBases(start, session().periodEnd());
    }

    // The table name goes into the text because SQL takes no parameter in its place; the date is
    // bound.
    int rows(const QString& table, const QDate& period) {
        return fixture_
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OT_PERIOD = ?").arg(table),
                     {period})
            .toInt();
    }

    // Counts in the session's current period, not the fixture's, so the result follows
    // openPeriod() and a close.
    int rowsOf(const QString& table, const QString& column, const QString& warehouse) {
        return fixture_
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND OT_PERIOD = ?")
                         .arg(table, column),
                     {warehouse, session().periodStart})
            .toInt();
    }

    // What another attachment sees: the committed state.
    int committedRows(const QString& table, const QDate& period) {
        // A new attachment and transaction for each call, so the count starts from what is
        // committed at that moment and not from an older snapshot.
        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        fb::Transaction transaction(other);
        fb::Statement statement(
            transaction, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE OT_PERIOD = ?").arg(table));
        statement.setValue(0, period);
        statement.execute();
        // -1 stands for no row fetched and cannot be taken for an empty table, whose COUNT(*) is
        // 0.
        const int count = statement.fetch() ? statement.value(0).toInt() : -1;
        statement.close();
        transaction.rollback();
        return count;
    }

    // The account is the first four characters of the material, 1001 for 10010002. The price is
    // derived: 75 for 5 pieces gives 15. Without a quantity it is 0, which avoids the division and
    // still allows a sum, as in 0 pieces for 0.5.
    void addBalance(const QString& sklad, const QString& mat, const QDate& period, double kolVo,
                    double summa) {
        fixture_->exec(
            QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, "
                           "SUMMA, OT_PERIOD, KOD_PART) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
            {sklad, mat, mat.left(4), kolVo == 0 ? 0 : summa / kolVo, kolVo, summa, period});
    }

    // Four pieces at 2 make the sum of 8. The document is dated three days after the start of the
    // period, 4 March for a period from 1 March.
    void addReceipt(const QString& poluch, const QDate& period) {
        fixture_->exec(
            QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, KOL_VO, "
                           "SUMMA, CENA, COR_CH, OT_PERIOD, KOD_PART) "
                           "VALUES ('П-1', ?, ?, '000100', '10010002', 4, 8, 2, 6001, ?, 0)"),
            {period.addDays(3), poluch, period});
    }

    // The object decides whether the transfer takes the issue: with the default, a null, it stays
    // out, with '001' it is written to account 30. The sender also stands in OTVET.
    void addIssue(const QString& otpr, const QDate& period, const QVariant& object = {}) {
        fixture_->exec(
            QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, KOD_MAT, "
                           "KOL_VO, KOL_VO_FIKTIV, SUMMA, CENA, COR_CH, KOD_OBJECTS, OT_PERIOD, "
                           "KOD_PART) VALUES ('Р-1', ?, ?, '000300', ?, '10010001', 1, 1, 15, 15, "
                           "2001, ?, ?, 0)"),
            {period.addDays(5), otpr, otpr, object, period});
    }

    // Whole lists are compared, so one message too many fails just like a missing one. A
    // difference in the texts returns before the loop, which then reads shown() at places known to
    // be there.
    void expectTexts(const QList<std::pair<Kind, QString>>& expected) {
        QStringList texts;
        for (const auto& [kind, text] : expected)
            texts << text;
        QCOMPARE(messages().texts(), texts);
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(messages().shown()[i].kind, expected[i].first);
    }

private Q_SLOTS:
    void initTestCase() {
        fixture_ = std::make_unique<test::DataModuleFixture>();
        // The triggers stay for the whole suite. They act on August 2001 balances and on September
        // 2001 receipts for ЗАБ030, so tests in other months are not affected.
        fixture_->database().execute(
            {QStringLiteral("CREATE EXCEPTION PERIOD_TEST_FAILURE 'the server failed'"),
             QStringLiteral("CREATE TRIGGER OSTATKY_TEST_FAILURE FOR OSTATKY BEFORE INSERT AS "
                            "BEGIN IF (NEW.OT_PERIOD = '2001-08-01') THEN "
                            "EXCEPTION PERIOD_TEST_FAILURE; END"),
             QStringLiteral("CREATE TRIGGER PRIHOD_TEST_FAILURE FOR PRIHOD BEFORE INSERT AS "
                            "BEGIN IF (NEW.OT_PERIOD = '2001-09-01' AND NEW.POLUCH = 'ЗАБ030') "
                            "THEN EXCEPTION PERIOD_TEST_FAILURE; END"),
             QStringLiteral("GRANT USAGE ON EXCEPTION PERIOD_TEST_FAILURE TO TRIGGER "
                            "OSTATKY_TEST_FAILURE"),
             QStringLiteral("GRANT USAGE ON EXCEPTION PERIOD_TEST_FAILURE TO TRIGGER "
                            "PRIHOD_TEST_FAILURE")});
    }

    // Operations commit their work, so each test begins by resetting the fixture. PERIOD_RUN is
    // emptied as well, because several tests expect no run in it. The hourglass is cleared before
    // the new operations receive its function.
    void init() {
        fixture_->reset();
        fixture_->exec(QStringLiteral("DELETE FROM PERIOD_RUN"));
        hourglass_ = RecordingHourglass{};
        operations_ = std::make_unique<PeriodOperations>(dm(), hourglass_.whileBusy());
    }

    void cleanup() { operations_.reset(); }

    // The operations work on the fixture's data module, so they are dropped first.
    void cleanupTestCase() {
        operations_.reset();
        fixture_.reset();
    }

    // The next period keeps the day number of the start and ends with the last day of its month:
    // 15 May gives 15 to 30 June, 31 July gives the single day 31 August. A start whose day the
    // next month lacks has its own test, closeFromAStartTheNextMonthLacksCallsNothing.
    void nextPeriod_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("nextStart");
        QTest::addColumn<QDate>("nextEnd");
        QTest::newRow("March") << QDate(2001, 3, 1) << QDate(2001, 4, 1) << QDate(2001, 4, 30);
        QTest::newRow("December") << QDate(2001, 12, 1) << QDate(2002, 1, 1) << QDate(2002, 1, 31);
        QTest::newRow("January") << QDate(2001, 1, 1) << QDate(2001, 2, 1) << QDate(2001, 2, 28);
        QTest::newRow("January, leap year")
            << QDate(2004, 1, 1) << QDate(2004, 2, 1) << QDate(2004, 2, 29);
        QTest::newRow("same day number")
            << QDate(2001, 5, 15) << QDate(2001, 6, 15) << QDate(2001, 6, 30);
        QTest::newRow("31st before a 31-day month")
            << QDate(2001, 7, 31) << QDate(2001, 8, 31) << QDate(2001, 8, 31);
    }

    void nextPeriod() {
        QFETCH(QDate, start);
        QFETCH(QDate, nextStart);
        QFETCH(QDate, nextEnd);
        const data::NextPeriod next = data::NextPeriod::after(start);
        QCOMPARE(next.start, nextStart);
        QCOMPARE(next.end, nextEnd);
    }

    // The deletion of zero balances has no row here because it asks no question.
    void answeringNoCallsNothing_data() {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QString>("question");
        QTest::newRow("close") << &PeriodOperations::EndMonthClick << closeQuestion;
        QTest::newRow("transfer") << &PeriodOperations::mnuMatToZabClick << transferQuestion;
        for (const Deletion& deletion : deletions)
            QTest::newRow(qPrintable(deletion.table)) << deletion.handler << deletion.question;
    }

    void answeringNoCallsNothing() {
        QFETCH(Handler, handler);
        QFETCH(QString, question);
        // Together with the fixture's own balance this gives every table a row, so a handler that
        // ignored the No would have something to change and the counts below would show it.
        addIssue(QStringLiteral("000001"), fixture_->periodStart, QStringLiteral("001"));
        addReceipt(QStringLiteral("000001"), fixture_->periodStart);
        messages().answer({false});
        run(handler);
        expectTexts({{Kind::Confirmation, question}});
        QVERIFY(messages().shown().first().question);
        QCOMPARE(session().periodStart, fixture_->periodStart);
        QCOMPARE(fixture_->count(QStringLiteral("PERIOD_RUN")), 0);
        QCOMPARE(rows(QStringLiteral("OSTATKY"), fixture_->periodStart), 1);
        QCOMPARE(rows(QStringLiteral("OSTATKY"), april), 0);
        QCOMPARE(rows(QStringLiteral("PRIHOD"), fixture_->periodStart), 1);
        QCOMPARE(rows(QStringLiteral("RASHOD"), fixture_->periodStart), 1);
        // The hourglass belongs to the call that follows a Yes, not to the question.
        QCOMPARE(hourglass_.shown, 0);
    }

    void closeMovesTheSessionAndOpensEveryDataset() {
        test::RecordingView& view = fixture_->view();
        RecordingSplash splash;
        dm().setConnectionSplash(&splash);
        // Emptied so that the period panel found later can only have been written during the
        // close.
        view.panels.clear();
        // With auto-commit off, April's balance is seen by another attachment only if the close
        // commits by itself.
        session().autoCommit = false;
        messages().answer({true});
        run(&PeriodOperations::EndMonthClick);
        // The splash is a local object. It is detached before the first check, because a failing
        // check returns at once and would leave the data module pointing to a destroyed splash.
        dm().setConnectionSplash(nullptr);

        expectTexts({{Kind::Confirmation, closeQuestion}, {Kind::Information, closeDone}});
        QCOMPARE(session().periodStart, april);
        QCOMPARE(session().periodEnd(), QDate(2001, 4, 30));
        // SelectBases ran for April: the splash, status panel 2, every
        // document dataset with the new period, the carried balance shown.
        QCOMPARE(splash.shown, 1);
        QCOMPARE(splash.released, 1);
        QCOMPARE(view.panels.value(data::MainView::PeriodPanel),
                 QStringLiteral("Отч.период:01.04.2001-30.04.2001"));
        for (dataset::Dataset* document : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod}) {
            QVERIFY(document->isOpen());
            QCOMPARE(document->param(QStringLiteral("PAR_FROM_PERIOD")).toDate(), april);
            QCOMPARE(document->param(QStringLiteral("PAR_TO_PERIOD")).toDate(), QDate(2001, 4, 30));
        }
        for (dataset::Dataset* dataset : dm().datasets())
            QVERIFY2(dataset->isOpen(), qPrintable(dataset->objectName()));
        // The fixture's March balance of 10 pieces for 150 had no movements, so April opens with
        // the same figures.
        QCOMPARE(dm().quOstatky.recordCount(), 1);
        QCOMPARE(dm().quOstatky.value(u"KOL_VO").toDouble(), 10.0);
        QCOMPARE(dm().quOstatky.value(u"SUMMA").toDouble(), 150.0);
        // The close is committed and the hourglass was up for it.
        QCOMPARE(committedRows(QStringLiteral("OSTATKY"), april), 1);
        QCOMPARE(hourglass_.shown, 1);
        QCOMPARE(hourglass_.restored, 1);
        QVERIFY(!hourglass_.failed);
    }

    void secondCloseIntoAFilledPeriodIsRefused() {
        messages().answer({true});
        run(&PeriodOperations::EndMonthClick);
        QCOMPARE(session().periodStart, april);
        // Back to March through the period selection, and close again.
        openPeriod(fixture_->periodStart);
        // A trap for the refusal: if the second close ran after all, this receipt of another
        // material would give April a second balance. One row with 10 pieces shows that nothing
        // was rewritten.
        addReceipt(QStringLiteral("000001"), fixture_->periodStart);
        // Removes the first close's texts, so the list below holds the second attempt alone.
        messages().clear();
        messages().answer({true});
        run(&PeriodOperations::EndMonthClick);

        expectTexts({{Kind::Confirmation, closeQuestion}, {Kind::Error, closeRefused}});
        QCOMPARE(session().periodStart, fixture_->periodStart);
        QCOMPARE(dm().quOstatky.param(QStringLiteral("PAR_FROM_PERIOD")).toDate(),
                 fixture_->periodStart);
        // April keeps the one balance of the first close.
        QCOMPARE(rows(QStringLiteral("OSTATKY"), april), 1);
        QCOMPARE(
            fixture_
                ->scalar(QStringLiteral("SELECT KOL_VO FROM OSTATKY WHERE OT_PERIOD = ?"), {april})
                .toDouble(),
            10.0);
    }

    // The month after December lies in another year: from 1 December 2001 the session moves to 1
    // to 31 January 2002, and the one December balance goes with it.
    void closeInDecemberMovesToJanuary() {
        openPeriod(QDate(2001, 12, 1));
        addBalance(QStringLiteral("000002"), QStringLiteral("10010002"), QDate(2001, 12, 1), 3, 6);
        messages().answer({true});
        run(&PeriodOperations::EndMonthClick);
        expectTexts({{Kind::Confirmation, closeQuestion}, {Kind::Information, closeDone}});
        QCOMPARE(session().periodStart, QDate(2002, 1, 1));
        QCOMPARE(fixture_->view().panels.value(data::MainView::PeriodPanel),
                 QStringLiteral("Отч.период:01.01.2002-31.01.2002"));
        QCOMPARE(rows(QStringLiteral("OSTATKY"), QDate(2002, 1, 1)), 1);
    }

    void closeFromAStartTheNextMonthLacksCallsNothing() {
        // There is no 31 April, so no next period can be formed. The exception comes after the
        // question but before the hourglass and the server call, which the zero counts below
        // confirm. Only the session is changed here; the datasets need not be read for this start.
        session().periodStart = QDate(2001, 3, 31);
        messages().answer({true});
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, run(&PeriodOperations::EndMonthClick));
        expectTexts({{Kind::Confirmation, closeQuestion}});
        QCOMPARE(session().periodStart, QDate(2001, 3, 31));
        QCOMPARE(hourglass_.shown, 0);
        QCOMPARE(fixture_->count(QStringLiteral("PERIOD_RUN")), 0);
        QCOMPARE(fixture_->count(QStringLiteral("OSTATKY")), 1);
    }

    void serverErrorRestoresTheHourglass_data() {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QDate>("period");
        QTest::newRow("close") << &PeriodOperations::EndMonthClick << failingClose;
        QTest::newRow("transfer") << &PeriodOperations::mnuMatToZabClick << failingTransfer;
    }

    void serverErrorRestoresTheHourglass() {
        QFETCH(Handler, handler);
        QFETCH(QDate, period);
        openPeriod(period);
        // Each handler gets something to fail on: the July balance has to be carried into August,
        // and the September issue has an object and so has to become a receipt.
        addBalance(QStringLiteral("000001"), QStringLiteral("10010001"), period, 5, 75);
        addIssue(QStringLiteral("000001"), period, QStringLiteral("001"));
        messages().answer({true});
        // The operations do not turn a server error into a message themselves; it leaves through
        // the hourglass to the caller. That is why only the question is found in the texts.
        QVERIFY_THROWS_EXCEPTION(fb::Error, run(handler));
        QCOMPARE(hourglass_.shown, 1);
        QCOMPARE(hourglass_.restored, 1);
        QVERIFY(hourglass_.failed);
        // Only the question was shown; nothing of the call stayed.
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(session().periodStart, period);
        QCOMPARE(fixture_->count(QStringLiteral("PERIOD_RUN")), 0);
        QCOMPARE(rows(QStringLiteral("OSTATKY"), period.addMonths(1)), 0);
        QCOMPARE(rows(QStringLiteral("PRIHOD"), period), 0);
        // The connection goes on: the next close works.
        hourglass_ = RecordingHourglass{};
        openPeriod(fixture_->periodStart);
        messages().clear();
        messages().answer({true});
        run(&PeriodOperations::EndMonthClick);
        QCOMPARE(messages().texts().last(), closeDone);
    }

    // Three deletions for two warehouses make six rows, named for instance "receipts of 000002".
    // The member is the index into deletions.
    void deletionOfTheSelectedWarehouse_data() {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("warehouse");
        const char* names[] = {"balances", "receipts", "issues"};
        for (int member = 0; member < 3; ++member)
            for (const char* warehouse : {"000001", "000002"})
                QTest::addRow("%s of %s", names[member], warehouse)
                    << member << QString::fromLatin1(warehouse);
    }

    // The pane's warehouse loses its rows of the period, every other
    // warehouse and period keeps them, and the pane is read again.
    void deletionOfTheSelectedWarehouse() {
        QFETCH(int, member);
        QFETCH(QString, warehouse);
        const Deletion& deletion = deletions[member];
        const QString other =
            warehouse == u"000001" ? QStringLiteral("000002") : QStringLiteral("000001");
        // Both warehouses get a row in each table, so a deletion that took the wrong warehouse or
        // the wrong table would show in the counts.
        for (const QString& sklad : {warehouse, other}) {
            addBalance(sklad, QStringLiteral("10010002"), fixture_->periodStart, 2, 4);
            addReceipt(sklad, fixture_->periodStart);
            addIssue(sklad, fixture_->periodStart);
        }
        // The same warehouse in another period: this row must survive, or the deletion has ignored
        // the period.
        addBalance(warehouse, QStringLiteral("10010002"), april, 2, 4);
        fixture_->selectWarehouse(warehouse);
        dm().dsKart_PostDataChange();
        dataset::Dataset& pane = member == 0   ? dm().quOstatky
                                 : member == 1 ? dm().quPrihod
                                               : dm().quRashod;
        // Without rows to begin with, the empty pane after the deletion would prove nothing.
        QVERIFY(pane.recordCount() > 0);
        // Measured rather than fixed, since the fixture's own balance lies in 000001: two balances
        // remain when 000002 is deleted, one the other way round.
        const int otherRows = rowsOf(deletion.table, deletion.warehouseColumn, other);
        // Attached after the pane was filled, so it counts the deletion's reading alone.
        QSignalSpy resets(&pane, &dataset::Dataset::rowsReset);
        // The deletion commits whatever the auto-commit switch says.
        session().autoCommit = false;

        messages().answer({true});
        run(deletion.handler);

        expectTexts({{Kind::Confirmation, deletion.question}, {Kind::Information, deletionDone}});
        QCOMPARE(rowsOf(deletion.table, deletion.warehouseColumn, warehouse), 0);
        QCOMPARE(rowsOf(deletion.table, deletion.warehouseColumn, other), otherRows);
        QCOMPARE(committedRows(deletion.table, fixture_->periodStart), otherRows);
        QCOMPARE(rows(QStringLiteral("OSTATKY"), april), 1);
        // Re-read once, with its controls held back meanwhile.
        QVERIFY(pane.isOpen());
        QCOMPARE(pane.recordCount(), 0);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(hourglass_.shown, 0);
    }

    void deletionWithoutAWarehouseFails_data() {
        QTest::addColumn<int>("member");
        QTest::newRow("balances") << 0;
        QTest::newRow("receipts") << 1;
        QTest::newRow("issues") << 2;
    }

    // In single-warehouse mode with an own warehouse the catalogue lacks, the
    // pane has no warehouse: the server deletes nothing and says so.
    void deletionWithoutAWarehouseFails() {
        QFETCH(int, member);
        const Deletion& deletion = deletions[member];
        addReceipt(QStringLiteral("000001"), fixture_->periodStart);
        addIssue(QStringLiteral("000001"), fixture_->periodStart);
        // The selection is narrowed to a warehouse that does not exist, and openPeriod() then
        // reads the catalogue again with it. The empty catalogue is checked before the deletion
        // runs.
        session().ownWarehouse = QStringLiteral("999999");
        session().oneAllSklad = QStringLiteral("1");
        openPeriod(fixture_->periodStart);
        QVERIFY(dm().quKart_Post.isEmpty());

        messages().answer({true});
        run(deletion.handler);
        expectTexts({{Kind::Confirmation, deletion.question}, {Kind::Error, deletion.error}});
        QCOMPARE(rowsOf(deletion.table, deletion.warehouseColumn, QStringLiteral("000001")), 1);
    }

    // Unlike the other deletions this one covers both warehouses and both periods at once. Of the
    // four balances, the two with neither quantity nor sum go; the fixture's own in March and the
    // one with a sum of 0.5 in April stay.
    void zeroBalancesGoWithoutAQuestion() {
        addBalance(QStringLiteral("000001"), QStringLiteral("10010002"), fixture_->periodStart, 0,
                   0);
        addBalance(QStringLiteral("000002"), QStringLiteral("10010002"), april, 0, 0);
        // Kopecks without a quantity are still on the books.
        addBalance(QStringLiteral("000002"), QStringLiteral("10010001"), april, 0, 0.5);
        dm().dsKart_PostDataChange();
        const int shown = dm().quOstatky.recordCount();
        // The fixture's balance and the zero one, both of warehouse 000001 in March.
        QCOMPARE(shown, 2);
        session().autoCommit = false;

        run(&PeriodOperations::DelNullOstClick);
        expectTexts({{Kind::Information, deletionDone}});
        QCOMPARE(committedRows(QStringLiteral("OSTATKY"), fixture_->periodStart), 1);
        QCOMPARE(committedRows(QStringLiteral("OSTATKY"), april), 1);
        // The pane is not read again: the user refreshes it.
        QCOMPARE(dm().quOstatky.recordCount(), shown);
    }

    void transferReportsTheLinesWritten_data() {
        QTest::addColumn<int>("writtenOff");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0
                              << QStringLiteral(
                                     "На забалансовый 30-й счет импортировано 0 записей.");
        QTest::newRow("three") << 3
                               << QStringLiteral(
                                      "На забалансовый 30-й счет импортировано 3 записей.");
    }

    void transferReportsTheLinesWritten() {
        QFETCH(int, writtenOff);
        QFETCH(QString, text);
        // An issue without an object, which must not be counted: the row "none" expects 0 although
        // this line is there.
        addIssue(QStringLiteral("000001"), fixture_->periodStart);
        for (int i = 0; i < writtenOff; ++i)
            addIssue(i % 2 ? QStringLiteral("000001") : QStringLiteral("000002"),
                     fixture_->periodStart, QStringLiteral("001"));
        QSignalSpy resets(&dm().quPrihod, &dataset::Dataset::rowsReset);
        session().autoCommit = false;
        messages().answer({true});
        run(&PeriodOperations::mnuMatToZabClick);

        expectTexts({{Kind::Confirmation, transferQuestion}, {Kind::Information, text}});
        QCOMPARE(committedRows(QStringLiteral("PRIHOD"), fixture_->periodStart), writtenOff);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(hourglass_.shown, 1);
        QCOMPARE(hourglass_.restored, 1);
    }

    // Another workstation transfers the same period meanwhile: this one
    // waits for it and is then refused.
    void transferRefusedWhileAnotherRuns() {
        addIssue(QStringLiteral("000001"), fixture_->periodStart, QStringLiteral("001"));
        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        fb::Transaction otherTransaction(other);
        {
            // The block ends the statement's life before the other thread commits the transaction
            // it belongs to. By then the receipt is written but not committed, which is what the
            // second transfer runs into.
            fb::Statement transfer(otherTransaction,
                                   QStringLiteral("SELECT * FROM EXP_ZAB_CHET(?, ?, 1)"));
            transfer.setValue(0, fixture_->periodStart);
            transfer.setValue(1, fixture_->periodEnd);
            transfer.execute();
            QVERIFY(transfer.fetch());
            QCOMPARE(transfer.value(0).toInt(), 1);
            transfer.close();
        }
        // The commit needs its own thread because run() below blocks this one while it waits. The
        // future is declared after the transaction, so even if run() throws, its destructor waits
        // for the commit before the transaction is destroyed.
        auto committed = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            otherTransaction.commit();
        });
        messages().answer({true});
        run(&PeriodOperations::mnuMatToZabClick);
        // Waits until the commit is through and passes on an error from it, so the count below
        // does not depend on timing.
        committed.get();

        expectTexts({{Kind::Confirmation, transferQuestion},
                     {Kind::Error, QStringLiteral("Ошибка при экспорте. ")}});
        // The one receipt is the other workstation's; the refused transfer has added none. The
        // refusal is an answer and not an exception, yet the hourglass was up while waiting.
        QCOMPARE(committedRows(QStringLiteral("PRIHOD"), fixture_->periodStart), 1);
        QCOMPARE(hourglass_.shown, 1);
        QCOMPARE(hourglass_.restored, 1);
    }
};

// The data module is tested without windows, so a QCoreApplication is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestPeriodOperations)
#include "test_period_operations.moc"
