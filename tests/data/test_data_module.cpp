// The data module on a real embedded database: opening the session, the
// warehouse change, sorting and filters, key and code proposals, audit
// stamps, document totals, the entry dialogs it closes, the connect event.
#include "DataModuleFixture.h"

#include "data/ConnectionSplash.h"
#include "data/Session.h"
#include "platform/dataset/Dataset.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "support/LocaleRun.h"

#include <QLocale>
#include <QRegularExpression>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using Event = Dataset::Event;
using Kind = data::Messages::Kind;
using Dialog = data::EntryDialogs::Kind;

namespace {

// Remembers when it was shown and released, and whether it was up while a
// dataset opened.
class RecordingSplash : public data::ConnectionSplash {
public:
    void showSplash() override {
        // Counts instead of a plain flag let a test tell one call from two.
        ++shown;
        up = true;
    }
    void releaseSplash() override {
        ++released;
        up = false;
    }
    int shown = 0;
    int released = 0;
    bool up = false;
};

} // namespace

// The database is created once, in initTestCase(), but init() rebuilds the module and the rows
// before each test and before each data row of the data-driven ones. A test may therefore leave
// the session, the view and the seeded tables in any state, as long as what it adds is something
// seed() removes.
class TestDataModule : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataModuleFixture> fixture_;

    // Fetched through the fixture each time, because reset() replaces the module and a stored
    // reference would dangle.
    data::TdmMain& dm() { return fixture_->dm(); }
    test::RecordingView& view() { return fixture_->view(); }
    data::Session& session() { return data::Session::current(); }

    // Inserts a receipt line by SQL, past the datasets and their rules, and commits it. The price
    // is derived from the other two values, so 100 for 2.5 units is stored at 40, and kolVo must
    // not be zero. The accounting period is March 2001 whatever the document date. Datasets that
    // are already open show the line only after they are read again, for example through
    // dsKart_PostDataChange().
    void addReceipt(const QString& numDok, const QVariant& date, double kolVo, double summa,
                    const QString& poluch = QStringLiteral("000001")) {
        fixture_->exec(
            QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, "
                           "KOD_MAT, KOL_VO, SUMMA, CENA, COR_CH, OT_PERIOD, KOD_PART) "
                           "VALUES (?, ?, ?, '000100', '10010001', ?, ?, ?, 6001, ?, 0)"),
            {numDok, date, poluch, kolVo, summa, summa / kolVo,
             test::DataModuleFixture::periodStart});
    }

    // Names of the datasets as they open, from now on.
    std::shared_ptr<QStringList> recordOpens() {
        // The handlers stay on the datasets after this function returns, so each of them shares
        // ownership of the list.
        auto opened = std::make_shared<QStringList>();
        for (Dataset* dataset : dm().datasets())
            dataset->setHandler(Event::BeforeOpen,
                                [opened](Dataset& opening) { *opened << opening.objectName(); });
        return opened;
    }

    // Fills the current new row of a catalogue dataset from name/value pairs.
    static void fill(Dataset& row, const QVariantMap& values) {
        // A QVariantMap iterates in key order, not in the order written in the test: a receipt
        // gets COR_CH first and SUMMA last. Rules that react to a field being set therefore run in
        // alphabetical order of the field names.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.setValue(it.key(), it.value());
    }

private Q_SLOTS:
    void initTestCase() {
        // Set before the first module exists, so that texts formatted with the default locale do
        // not change from machine to machine.
        QLocale::setDefault(QLocale::c());
        fixture_ = std::make_unique<test::DataModuleFixture>();
    }
    void init() { fixture_->reset(); }
    void cleanupTestCase() { fixture_.reset(); }

    // init() has already opened the datasets, so the SelectBases call here has to close them and
    // open them again. The test records both sequences and then checks the panels, parameters and
    // row counts that result.
    void selectBasesClosesAndOpensInOrder() {
        RecordingSplash splash;
        dm().setConnectionSplash(&splash);
        QStringList closed;
        // Serves as the context of the connections below. It is declared after the closed list and
        // so destroyed before it, which cuts the connections before the list they refer to
        // disappears; otherwise the next reset would write to a dead object.
        QObject listening;
        for (Dataset* dataset : dm().datasets())
            connect(dataset, &Dataset::stateChanged, &listening,
                    [&closed, dataset](Dataset::State state) {
                        // Moves between the open states also raise this signal; only the change to
                        // Inactive means a close.
                        if (state == Dataset::State::Inactive)
                            closed << dataset->objectName();
                    });
        auto opened = std::make_shared<QStringList>();
        // Starts true and is combined with the splash state at each open, so a single dataset
        // opening without the splash turns it false for good.
        auto splashUp = std::make_shared<bool>(true);
        for (Dataset* dataset : dm().datasets())
            dataset->setHandler(Event::BeforeOpen, [opened, splashUp, &splash](Dataset& opening) {
                *opened << opening.objectName();
                *splashUp = *splashUp && splash.up;
            });

        dm().SelectBases(test::DataModuleFixture::periodStart, test::DataModuleFixture::periodEnd);

        // Each name occurs once. The balances, receipts and issues are opened a second time
        // further down, but that second reading adds no second entry here.
        QCOMPARE(closed,
                 (QStringList{"quKart_Mat", "quKart_Post", "quOstatky", "quPrihod", "quRashod",
                              "quServ_Info", "quKart_Edm", "quKart_Group", "quKart_Vid_Post",
                              "quKart_Part", "quKart_Objects", "quKart_Country"}));
        // Opening the warehouse list re-reads the documents for its first warehouse.
        QCOMPARE(*opened,
                 (QStringList{"quKart_Mat", "quOstatky", "quPrihod", "quRashod", "quServ_Info",
                              "quKart_Edm", "quKart_Group", "quKart_Vid_Post", "quKart_Post",
                              "quOstatky", "quPrihod", "quRashod", "quKart_Part", "quKart_Objects",
                              "quKart_Country"}));
        QVERIFY(*splashUp);
        QCOMPARE(splash.shown, 1);
        QCOMPARE(splash.released, 1);
        for (Dataset* dataset : dm().datasets())
            QVERIFY2(dataset->isOpen(), qPrintable(dataset->objectName()));

        QCOMPARE(view().panels.value(2), QStringLiteral("Отч.период:01.03.2001-31.03.2001"));
        QCOMPARE(view().panels.value(4), QStringLiteral("Часть: Основная часть"));
        // The panel counts whole tables, not the open lists: there are five counterparties and two
        // materials, although the warehouse list shows two rows and the material list none.
        QCOMPARE(view().panels.value(1), QStringLiteral("складов:5, материалов:2"));
        // Both seeded materials are stored with BLS 1001, so the starting value 0000 matches
        // neither and the list opens empty until FilterKart_Mat() is called.
        QCOMPARE(dm().quKart_Mat.param(QStringLiteral("P_BLS")).toString(), QStringLiteral("0000"));
        QCOMPARE(dm().quKart_Mat.recordCount(), 0);
        // Only 000001 and 000002 were seeded with VID_POST 001, hence two rows. A NULL P_SKLAD
        // means the list is not narrowed to one warehouse.
        QCOMPARE(dm().quKart_Post.param(QStringLiteral("P_VID_POST")).toString(),
                 QStringLiteral("001"));
        QVERIFY(dm().quKart_Post.param(QStringLiteral("P_SKLAD")).isNull());
        QCOMPARE(dm().quKart_Post.recordCount(), 2);
        // The three document datasets must agree on period, part and warehouse. The warehouse is
        // the one the list stands on after opening, its first row, 000001.
        for (Dataset* document : {&dm().quOstatky, &dm().quPrihod, &dm().quRashod}) {
            QCOMPARE(document->param(QStringLiteral("PAR_FROM_PERIOD")).toDate(),
                     QDate(2001, 3, 1));
            QCOMPARE(document->param(QStringLiteral("PAR_TO_PERIOD")).toDate(), QDate(2001, 3, 31));
            QCOMPARE(document->param(QStringLiteral("PAR_KOD_PART")).toInt(), 0);
            QCOMPARE(document->param(QStringLiteral("PAR_SKLAD")).toString(),
                     QStringLiteral("000001"));
        }
        QCOMPARE(dm().quOstatky.recordCount(), 1);
        // These are the values the view starts with, so they show that a pane which is already
        // visible keeps its width; singleWarehouseMode() covers the pane that was hidden.
        QVERIFY(view().splitterVisible);
        QCOMPARE(view().paneWidth, 265);
    }

    // Quantities show three decimals and money two, so the seeded balance reads 10.000 at 15.00,
    // worth 150.00.
    void displayFormatsAndWrittenTables() {
        Dataset& ostatky = dm().quOstatky;
        QCOMPARE(ostatky.fieldByName(u"KOL_VO").displayText(), QStringLiteral("10.000"));
        QCOMPARE(ostatky.fieldByName(u"SUMMA").displayText(), QStringLiteral("150.00"));
        QCOMPARE(ostatky.fieldByName(u"CENA").displayText(), QStringLiteral("15.00"));
        QCOMPARE(ostatky.fieldByName(u"OT_PERIOD").displayText(), QStringLiteral("01.03.2001"));
        // No receipts or issues are seeded, so there is no value to display and the format itself
        // is compared.
        QCOMPARE(dm().quPrihod.displayFormat(QStringLiteral("KOL_VO_FIKTIV")),
                 QStringLiteral("0.000"));
        QCOMPARE(dm().quRashod.displayFormat(QStringLiteral("DATE_DOK")),
                 QStringLiteral("dd.mm.yyyy"));
        QVERIFY(dm().quKart_Part.isReadOnly());
        for (Dataset* dataset : dm().datasets())
            if (dataset != &dm().quKart_Part) {
                QVERIFY2(!dataset->isReadOnly(), qPrintable(dataset->objectName()));
                // The condition ends right after IDNUM, so rows are found by that key alone and
                // the statement does not notice whether other columns have changed since the row
                // was read.
                QVERIFY(dataset->updateSql().endsWith(QStringLiteral("WHERE IDNUM = :OLD_IDNUM")));
                QVERIFY(dataset->deleteSql().endsWith(QStringLiteral("WHERE IDNUM = :OLD_IDNUM")));
                // The names shown beside the codes are never written.
                static const QRegularExpression shownName(
                    QStringLiteral("NAIM_(MAT|POST|POLUCH|OTPR|OTVET|EDM|COUNTRY|VID_POST)\\b"));
                // The pattern lists the looked-up names one by one because not every NAIM_ column
                // is one of them: NAIM_ORG of quServ_Info is really stored, as
                // auditStampIsReadBack() shows.
                QVERIFY(!dataset->updateSql().contains(shownName));
                QVERIFY(!dataset->insertSql().contains(shownName));
                // The user stamp is not sent with the insert; after the post it is read back from
                // the stored row.
                QVERIFY(!dataset->insertSql().contains(QStringLiteral("IDUSER")));
            }
        QVERIFY(dm().quServ_Info.selectSql().endsWith(QStringLiteral("FROM SERV_INFO")));
        QVERIFY(dm().quKart_Country.selectSql().endsWith(QStringLiteral("\nORDER BY KOD")));
    }

    // The splash has to come down even when SelectBases leaves by an exception. The error itself
    // must reach the caller, and the module must not show a message of its own.
    void selectBasesReleasesTheSplashWhenOpeningFails() {
        RecordingSplash splash;
        dm().setConnectionSplash(&splash);
        // An embedded user without any right may not run the catalogue's procedure.
        dm().Connect(fixture_->database().params(QStringLiteral("NOBODY")));
        try {
            dm().SelectBases(test::DataModuleFixture::periodStart,
                             test::DataModuleFixture::periodEnd);
            QFAIL("opening must fail");
        } catch (const fb::Error& error) {
            // Firebird reports a missing privilege with this SQLCODE, so a failure for another
            // reason does not pass the test.
            QCOMPARE(error.sqlcode(), -551);
        }
        QCOMPARE(splash.shown, 1);
        QCOMPARE(splash.released, 1);
        QVERIFY(fixture_->messages().texts().isEmpty());
    }

    void partPanel_data() {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("panel");
        QTest::newRow("known part") << 0 << QStringLiteral("Часть: Основная часть");
        // Part 777 has no name to show, so the panel gets question marks, yet the documents are
        // still filtered by 777 and not by some default part.
        QTest::newRow("unknown part") << 777 << QStringLiteral("Часть: ???");
    }

    void partPanel() {
        QFETCH(int, part);
        QFETCH(QString, panel);
        session().partCode = part;
        dm().SelectBases(test::DataModuleFixture::periodStart, test::DataModuleFixture::periodEnd);
        QCOMPARE(view().panels.value(4), panel);
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_KOD_PART")).toInt(), part);
    }

    // With oneAllSklad at "1" the session is tied to ownWarehouse: the warehouse list holds that
    // single row and the pane beside the documents is closed. The second half switches back on the
    // same module, to show that nothing of the restriction remains.
    void singleWarehouseMode() {
        session().oneAllSklad = QStringLiteral("1");
        session().ownWarehouse = QStringLiteral("000002");
        dm().SelectBases(test::DataModuleFixture::periodStart, test::DataModuleFixture::periodEnd);
        QCOMPARE(view().paneWidth, 0);
        QVERIFY(!view().splitterVisible);
        QCOMPARE(dm().quKart_Post.param(QStringLiteral("P_SKLAD")).toString(),
                 QStringLiteral("000002"));
        QCOMPARE(dm().quKart_Post.recordCount(), 1);
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_SKLAD")).toString(),
                 QStringLiteral("000002"));
        // The only seeded balance belongs to 000001, so 000002 has none.
        QCOMPARE(dm().quOstatky.recordCount(), 0);

        // Back to all warehouses: the hidden pane comes back 200 wide.
        session().oneAllSklad = QStringLiteral("0");
        dm().SelectBases(test::DataModuleFixture::periodStart, test::DataModuleFixture::periodEnd);
        QVERIFY(view().splitterVisible);
        QCOMPARE(view().paneWidth, 200);
        QVERIFY(dm().quKart_Post.param(QStringLiteral("P_SKLAD")).isNull());
        QCOMPARE(dm().quKart_Post.recordCount(), 2);
    }

    // A user who may read the receipts but not change them gets a read-only
    // receipts pane, and no message.
    void readOnlyFallbackWithoutModifyRights() {
        // The grants are only collected while the system tables are being read and run after both
        // statements are closed, because exec() commits the very transaction those statements read
        // on.
        QStringList grants;
        // Names in the system tables are padded with blanks, hence TRIM, and the flag of a user's
        // own object may be NULL as well as 0, hence COALESCE.
        fb::Statement procedures(dm().Trans,
                                 QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM "
                                                "RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, "
                                                "0) = 0"));
        procedures.execute();
        while (procedures.fetch())
            grants << QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO CLERK")
                          .arg(procedures.asString(0));
        procedures.close();
        fb::Statement tables(dm().Trans, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM "
                                                        "RDB$RELATIONS WHERE COALESCE("
                                                        "RDB$SYSTEM_FLAG, 0) = 0"));
        tables.execute();
        while (tables.fetch()) {
            // PRIHOD is the one exception and gets SELECT only; the issues and balances, with full
            // rights, serve as the contrast in the checks below.
            const QString table = tables.asString(0);
            grants << (table == QStringLiteral("PRIHOD")
                           ? QStringLiteral("GRANT SELECT ON PRIHOD TO CLERK")
                           : QStringLiteral("GRANT ALL ON %1 TO CLERK").arg(table));
        }
        tables.close();
        // The grants stay in the database for the rest of the run, which does not disturb the
        // other tests here because none of them connects as CLERK.
        for (const QString& grant : grants)
            fixture_->exec(grant);

        // Reconnects the same module as the restricted user and selects the bases again, so the
        // datasets are opened under the new rights.
        fixture_->start(QStringLiteral("CLERK"));
        QVERIFY2(fixture_->messages().texts().isEmpty(),
                 qPrintable(fixture_->messages().texts().join(u'|')));
        QVERIFY(dm().quPrihod.isOpen());
        QVERIFY(dm().quPrihod.isReadOnly());
        QVERIFY(!dm().quPrihod.canInsert());
        QVERIFY(!dm().quRashod.isReadOnly());
        QVERIFY(!dm().quOstatky.isReadOnly());
        QCOMPARE(dm().quOstatky.recordCount(), 1);
    }

    void sortingKeepsWarehousePeriodAndPart() {
        addReceipt(QStringLiteral("П-2"), QDate(2001, 3, 6), 1, 10);
        // Written out because addReceipt() has a fixed supplier, material and period, and this
        // line and the April one need others.
        fixture_->exec(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, "
                                      "KOD_MAT, KOL_VO, SUMMA, OT_PERIOD, KOD_PART) VALUES "
                                      "('П-1', ?, '000001', '000002', '10010002', 1, 5, ?, 0)"),
                       {QDate(2001, 3, 7), test::DataModuleFixture::periodStart});
        // Another warehouse's and another month's lines stay out.
        addReceipt(QStringLiteral("П-3"), QDate(2001, 3, 6), 1, 10, QStringLiteral("000002"));
        fixture_->exec(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, "
                                      "KOD_MAT, KOL_VO, SUMMA, OT_PERIOD, KOD_PART) VALUES "
                                      "('П-4', ?, '000001', '000100', '10010001', 1, 5, ?, 0)"),
                       {QDate(2001, 4, 2), QDate(2001, 4, 1)});
        // The open datasets do not know about rows inserted by SQL; this reads the documents again
        // for the current warehouse. Of the four lines two remain, since П-3 belongs to 000002 and
        // П-4 to the April period.
        dm().dsKart_PostDataChange();
        QCOMPARE(dm().quPrihod.recordCount(), 2);

        // Setting the macro also reads the dataset again, so the row count and parameters that
        // follow belong to the sorted query.
        dm().SetMacro(QStringLiteral("ORDER"), QStringLiteral("NAIM_POST"), dm().quPrihod);
        QVERIFY(dm().quPrihod.selectSql().endsWith(QStringLiteral("\nORDER BY NAIM_POST")));
        // A single ORDER BY shows that the new order replaces the old clause and is not appended
        // to it.
        QCOMPARE(dm().quPrihod.selectSql().count(QStringLiteral("ORDER BY")), 1);
        QCOMPARE(dm().quPrihod.recordCount(), 2);
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_SKLAD")).toString(),
                 QStringLiteral("000001"));
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_FROM_PERIOD")).toDate(),
                 QDate(2001, 3, 1));
        QCOMPARE(dm().quPrihod.param(QStringLiteral("PAR_KOD_PART")).toInt(), 0);
        QVERIFY(dm().quPrihod.first());
        // By supplier name П-2 comes first, as "ООО Поставщик" sorts before "Склад №2", although
        // its number is the higher of the two.
        QCOMPARE(dm().quPrihod.value(u"NAIM_POST").toString(), QStringLiteral("ООО Поставщик"));
        QVERIFY(dm().quPrihod.next());
        QCOMPARE(dm().quPrihod.value(u"NAIM_POST").toString(), QStringLiteral("Склад №2"));

        // The order survives the warehouse change and a refresh.
        dm().dsKart_PostDataChange();
        QVERIFY(dm().quPrihod.refresh());
        QVERIFY(dm().quPrihod.first());
        QCOMPARE(dm().quPrihod.value(u"NAIM_POST").toString(), QStringLiteral("ООО Поставщик"));
    }

    void warehouseChangeFollowsTheSwitch_data() {
        QTest::addColumn<bool>("refiltering");
        QTest::newRow("switch on") << true;
        QTest::newRow("switch off") << false;
    }

    // Moves the warehouse list from 000001 to 000002 and checks that the documents follow only
    // when paneRefiltering is on, while the counts in the status panel are renewed either way.
    void warehouseChangeFollowsTheSwitch() {
        QFETCH(bool, refiltering);
        session().paneRefiltering = refiltering;
        // Installed after init() has opened the datasets, so the list holds only what the
        // warehouse change opens.
        const auto opened = recordOpens();
        // Added behind the module's back: the panel can say three materials only if the warehouse
        // change counts the table again.
        fixture_->exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, KG) "
                                      "VALUES ('10010003', 'Шайба', '001', '999')"));

        fixture_->selectWarehouse(QStringLiteral("000002"));

        const QStringList documents{"quOstatky", "quPrihod", "quRashod"};
        QCOMPARE(*opened, refiltering ? documents : QStringList{});
        // With the switch off the balances keep their old parameter and still show the single row
        // of 000001, although the list already stands on 000002.
        QCOMPARE(dm().quOstatky.param(QStringLiteral("PAR_SKLAD")).toString(),
                 refiltering ? QStringLiteral("000002") : QStringLiteral("000001"));
        QCOMPARE(dm().quOstatky.recordCount(), refiltering ? 0 : 1);
        QCOMPARE(view().panels.value(1), QStringLiteral("складов:5, материалов:3"));
    }

    void filters() {
        // An empty filter is passed on as NULL and lets both materials through; the word "все", in
        // whatever mixture of cases, does the same further down.
        QVERIFY(dm().FilterKart_Mat(QString()));
        QVERIFY(dm().quKart_Mat.param(QStringLiteral("P_BLS")).isNull());
        QCOMPARE(dm().quKart_Mat.recordCount(), 2);
        QVERIFY(dm().FilterKart_Mat(QStringLiteral("9999")));
        QCOMPARE(dm().quKart_Mat.recordCount(), 0);
        QVERIFY(dm().FilterKart_Mat(QStringLiteral("ВсЕ")));
        QCOMPARE(dm().quKart_Mat.recordCount(), 2);
        QVERIFY(dm().FilterKart_Mat(QStringLiteral("1001")));
        QCOMPARE(dm().quKart_Mat.recordCount(), 2);

        // With the switch off, moving through the warehouse list leaves the documents alone, so
        // only the list itself is exercised here.
        session().paneRefiltering = false;
        QVERIFY(dm().FilterKart_Post(QString(), QString()));
        QCOMPARE(dm().quKart_Post.recordCount(), 5);
        // Both conditions apply together: two counterparties have kind 001, and one of them is
        // 000002.
        QVERIFY(dm().FilterKart_Post(QStringLiteral("001"), QStringLiteral("000002")));
        QCOMPARE(dm().quKart_Post.recordCount(), 1);

        // Errors are not reported: the caller only learns of the failure.
        dm().Disconnect();
        QVERIFY(!dm().FilterKart_Mat(QString()));
        QVERIFY(!dm().FilterKart_Post(QString(), QString()));
        QVERIFY(fixture_->messages().texts().isEmpty());
    }

    // Totals are taken over the lines that share the current row's document. П-1 has two lines,
    // 2.5 + 1.25 = 3.750 units and 100 + 50.5 = 150.50 in money, and П-2 must stay out of them.
    // П-3 is inserted without a date and gets dashes instead of figures.
    void documentTotals() {
        addReceipt(QStringLiteral("П-1"), QDate(2001, 3, 5), 2.5, 100);
        addReceipt(QStringLiteral("П-1"), QDate(2001, 3, 5), 1.25, 50.5);
        addReceipt(QStringLiteral("П-2"), QDate(2001, 3, 5), 1, 7);
        fixture_->exec(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, POLUCH, POST, KOD_MAT, "
                                      "KOL_VO, SUMMA, OT_PERIOD, KOD_PART) VALUES ('П-3', "
                                      "'000001', '000100', '10010001', 1, 1, ?, 0)"),
                       {test::DataModuleFixture::periodStart});
        fixture_->exec(
            QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, KOD_MAT, "
                           "KOL_VO, CENA, SUMMA, OT_PERIOD, KOD_PART) VALUES ('Р-1', ?, "
                           "'000001', '000300', '000001', '10010001', 1.5, 15, 22.5, ?, 0)"),
            {QDate(2001, 3, 9), test::DataModuleFixture::periodStart});
        dm().dsKart_PostDataChange();

        Dataset& prihod = dm().quPrihod;
        QVERIFY(prihod.first());
        QCOMPARE(view().prihodTotals,
                 QStringLiteral("Приход по докум.: кол-во 3.750; сумма 150.50"));
        QVERIFY(prihod.locate(QStringLiteral("NUM_DOK"), {QStringLiteral("П-2")}));
        QCOMPARE(view().prihodTotals, QStringLiteral("Приход по докум.: кол-во 1.000; сумма 7.00"));
        QVERIFY(prihod.locate(QStringLiteral("NUM_DOK"), {QStringLiteral("П-3")}));
        QCOMPARE(view().prihodTotals, QStringLiteral("Приход по докум.: --- "));
        QCOMPARE(view().rashodTotals,
                 QStringLiteral("Расход по докум.: кол-во 1.500; сумма 22.50"));

        // A hidden main window is left alone.
        view().visible = false;
        // Moving to П-1 would normally show 3.750 and 150.50; the dashes left from П-3 prove that
        // nothing was written to the view.
        QVERIFY(prihod.first());
        QCOMPARE(view().prihodTotals, QStringLiteral("Приход по докум.: --- "));
    }

    // The Russian default locale of the workstation names months and days;
    // the totals keep the system's decimal separator.
    void totalsUseTheSystemDecimalSeparator() {
        // The Russian locale is in force only while the totals text is built.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        addReceipt(QStringLiteral("П-1"), QDate(2001, 3, 5), 1234.5, 98765.25);
        dm().dsKart_PostDataChange();
        // Put back before the comparison, because a failed QCOMPARE leaves the test at once and
        // would pass the Russian locale on to the tests after it.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(view().prihodTotals, test::LocaleRun::decimal(QStringLiteral(
                                          "Приход по докум.: кол-во 1234.500; сумма 98765.25")));
    }

    // A new receipt or issue starts with a key and with the selected warehouse on its own side of
    // the movement: the receiver POLUCH for a receipt, the sender OTPR for an issue. A new balance
    // gets a key only, and its warehouse stays NULL.
    void keyProposalAndPresetWarehouse() {
        fixture_->selectWarehouse(QStringLiteral("000002"));
        QVERIFY(dm().quPrihod.insert());
        // GEN_ID with a step of 0 reads the generator without advancing it, so equality means the
        // row took exactly the number generated last.
        QCOMPARE(dm().quPrihod.value(u"IDNUM").toInt(),
                 fixture_
                     ->scalar(QStringLiteral("SELECT GEN_ID(GEN_PRIHOD, 0) FROM "
                                             "RDB$DATABASE"))
                     .toInt());
        QCOMPARE(dm().quPrihod.value(u"POLUCH").toString(), QStringLiteral("000002"));
        // The new row does not yet identify a document, so there is nothing to add up.
        QCOMPARE(view().prihodTotals, QStringLiteral("Приход по докум.: --- "));
        QVERIFY(dm().quRashod.insert());
        QCOMPARE(dm().quRashod.value(u"OTPR").toString(), QStringLiteral("000002"));
        QVERIFY(dm().quRashod.value(u"IDNUM").toInt() > 0);
        QVERIFY(dm().quOstatky.insert());
        QVERIFY(dm().quOstatky.value(u"IDNUM").toInt() > 0);
        QVERIFY(dm().quOstatky.value(u"SKLAD").isNull());

        // Two new rows never share a proposed key.
        const int first = dm().quOstatky.value(u"IDNUM").toInt();
        // Cancelling the row does not hand its number back, so the next proposal is greater.
        QVERIFY(dm().quOstatky.cancel());
        QVERIFY(dm().quOstatky.insert());
        QVERIFY(dm().quOstatky.value(u"IDNUM").toInt() > first);
    }

    // The proposal is the greatest existing code plus one, padded to three digits: 041 gives 042,
    // and an empty table gives 001. Where no such code can be formed, the field stays NULL.
    void codeProposal_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("empty table") << QStringList{} << QStringLiteral("001");
        QTest::newRow("greatest 041") << QStringList{"002", "041", "007"} << QStringLiteral("042");
        QTest::newRow("greatest 998") << QStringList{"998"} << QStringLiteral("999");
        // The next number, 1000, no longer fits into three digits.
        QTest::newRow("past 999") << QStringList{"999"} << QString();
        // As text, A01 is greater than 005, but it is not a number that could be counted up.
        QTest::newRow("not a number") << QStringList{"005", "A01"} << QString();
    }

    void codeProposal() {
        QFETCH(QStringList, codes);
        QFETCH(QString, proposal);
        for (const char* table : {"KART_OBJECTS", "KART_COUNTRY"}) {
            for (const QString& code : codes)
                fixture_->exec(QStringLiteral("INSERT INTO %1 (KOD, NAIM) VALUES (?, ?)")
                                   .arg(QString::fromLatin1(table)),
                               {code, QStringLiteral("Объект ") + code});
        }
        for (Dataset* catalogue : {&dm().quKart_Objects, &dm().quKart_Country}) {
            // The codes were inserted past the open dataset, so it is read again first.
            QVERIFY(catalogue->refresh());
            QVERIFY(catalogue->insert());
            QVERIFY(catalogue->value(u"IDNUM").toInt() > 0);
            QCOMPARE(catalogue->value(u"KOD").toString(), proposal);
            // The comparison above cannot tell NULL from an empty string, since toString() gives
            // an empty text for both; here a missing proposal has to be a real NULL.
            QCOMPARE(catalogue->value(u"KOD").isNull(), proposal.isEmpty());
            QVERIFY(catalogue->cancel());
        }
    }

    void auditStampIsReadBack() {
        Dataset& units = dm().quKart_Edm;
        QVERIFY(units.append());
        // Codes above 024 are the ones seed() deletes, so this unit is gone before the next test;
        // 026 in autoCommitSwitch() relies on the same rule.
        fill(units, {{"KOD", "025"}, {"NAIM", "ПОГ.М"}});
        QVERIFY(units.value(u"IDUSER").isNull());
        QVERIFY(units.post());
        QCOMPARE(units.value(u"IDUSER").toString(), QStringLiteral("SYSDBA"));
        QVERIFY(units.value(u"DATE_M").toDateTime().isValid());
        // Compared with the stored value, so a time taken from the client's own clock would not
        // do.
        QCOMPARE(units.value(u"DATE_M"),
                 fixture_->scalar(QStringLiteral("SELECT DATE_M FROM KART_EDM WHERE KOD = '025'")));
        // Taking over the stamp after the post must not make the row look edited again.
        QVERIFY(!units.isModified());

        // The organisation record reads its stamp before it is posted too.
        Dataset& organisation = dm().quServ_Info;
        QVERIFY(organisation.insert());
        organisation.setValue(u"NAIM_ORG", QStringLiteral("ООО Торвек"));
        QVERIFY(organisation.post());
        QCOMPARE(organisation.value(u"IDUSER").toString(), QStringLiteral("SYSDBA"));
        // The second post changes a stored row and so goes through the update statement. seed()
        // emptied SERV_INFO, so the query below can only read this row.
        QVERIFY(organisation.edit());
        organisation.setValue(u"BOSS", QStringLiteral("Петров П.П."));
        QVERIFY(organisation.post());
        QCOMPARE(fixture_->scalar(QStringLiteral("SELECT BOSS FROM SERV_INFO")).toString(),
                 QStringLiteral("Петров П.П."));
    }

    void autoCommitSwitch_data() {
        QTest::addColumn<bool>("autoCommit");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }

    // Whether the post was committed can only be seen from outside, so a second connection counts
    // the row: it finds 1 with the switch on and 0 with it off, although the module itself has
    // posted in both cases.
    void autoCommitSwitch() {
        QFETCH(bool, autoCommit);
        session().autoCommit = autoCommit;
        QVERIFY(dm().quKart_Edm.append());
        fill(dm().quKart_Edm, {{"KOD", "026"}, {"NAIM", "ПАЧ"}});
        QVERIFY(dm().quKart_Edm.post());

        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        // Begun after the post, because a snapshot taken earlier would miss the row even when it
        // was committed.
        fb::Transaction otherTransaction(other);
        fb::Statement seen(otherTransaction,
                           QStringLiteral("SELECT COUNT(*) FROM KART_EDM WHERE KOD = '026'"));
        seen.execute();
        QVERIFY(seen.fetch());
        QCOMPARE(seen.asInt(0), autoCommit ? 1 : 0);
        seen.close();
        otherTransaction.rollback();
        // With the switch off this drops the unit that was posted but never committed.
        dm().Trans.rollback();
    }

    // Each case gives a dialog, its dataset, values that make a valid row and one field of that
    // row whose absence must be refused. Values the module supplies itself are left out: the key,
    // the receiving or sending warehouse of a document, and the code of an object or country.
    void entryDialogClosesAfterItsPost_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QVariantMap>("valid");
        QTest::addColumn<QString>("faulty");
        QTest::newRow("material") << int(Dialog::TfmCorrKart_Mat) << QStringLiteral("quKart_Mat")
                                  << QVariantMap{{"KOD_MAT", "20020001"},
                                                 {"NAIM", "Провод"},
                                                 {"KOD_EDM", "001"},
                                                 {"KG", "999"}}
                                  << QStringLiteral("NAIM");
        QTest::newRow("counterparty")
            << int(Dialog::TfmCorrKart_Post) << QStringLiteral("quKart_Post")
            << QVariantMap{{"SKLAD", "000400"}, {"NAIM", "Новый"}, {"VID_POST", "003"}}
            << QStringLiteral("NAIM");
        QTest::newRow("balance") << int(Dialog::TfmCorrOstatky) << QStringLiteral("quOstatky")
                                 << QVariantMap{{"SKLAD", "000001"},
                                                {"KOD_MAT", "10010002"},
                                                {"KOL_VO", 3},
                                                {"SUMMA", 6}}
                                 << QStringLiteral("KOL_VO");
        QTest::newRow("receipt") << int(Dialog::TfmCorrPrihod) << QStringLiteral("quPrihod")
                                 << QVariantMap{{"NUM_DOK", "П-1"}, {"DATE_DOK", QDate(2001, 3, 5)},
                                                {"POST", "000100"}, {"KOD_MAT", "10010001"},
                                                {"KOL_VO", 2},      {"SUMMA", 30},
                                                {"COR_CH", 6001}}
                                 << QStringLiteral("SUMMA");
        // Takes 2 of the 10 units that warehouse 000001 holds, so the stock covers the issue.
        QTest::newRow("issue") << int(Dialog::TfmCorrRashod) << QStringLiteral("quRashod")
                               << QVariantMap{{"NUM_DOK", "Р-1"},
                                              {"DATE_DOK", QDate(2001, 3, 5)},
                                              {"POLUCH", "000300"},
                                              {"OTVET", "000001"},
                                              {"KOD_MAT", "10010001"},
                                              {"KOL_VO", 2},
                                              {"CENA", 15},
                                              {"COR_CH", 2001}}
                               << QStringLiteral("OTVET");
        QTest::newRow("write-off object")
            << int(Dialog::TfmCorrObjects) << QStringLiteral("quKart_Objects")
            << QVariantMap{{"NAIM", "Котельная"}} << QStringLiteral("NAIM");
        QTest::newRow("country") << int(Dialog::TfmCorrCountry) << QStringLiteral("quKart_Country")
                                 << QVariantMap{{"NAIM", "Россия"}} << QStringLiteral("NAIM");
    }

    // Posts the same row twice, first with one field emptied and then with it restored. The
    // refused post must leave the dialog open so that the user can correct the entry; only the
    // successful one may close it.
    void entryDialogClosesAfterItsPost() {
        QFETCH(int, dialog);
        QFETCH(QString, dataset);
        QFETCH(QVariantMap, valid);
        QFETCH(QString, faulty);
        // SelectBases leaves the material list empty, so the filter is lifted to bring in both
        // seeded materials before any row is entered.
        QVERIFY(dm().FilterKart_Mat(QString()));
        Dataset* row = nullptr;
        for (Dataset* candidate : dm().datasets())
            if (candidate->objectName() == dataset)
                row = candidate;
        QVERIFY(row);
        const auto kind = static_cast<Dialog>(dialog);
        int closed = 0;
        // Stands in for an open dialog: the callback is what closing it would run. The counter is
        // declared earlier and so outlives the registration that refers to it.
        data::EntryDialogs::Registration open(dm().entryDialogs(), kind, [&closed] { ++closed; });

        QVERIFY(row->append());
        fill(*row, valid);
        row->setValue(faulty, QVariant());
        QVERIFY(!row->post());
        QCOMPARE(closed, 0);
        QVERIFY(dm().entryDialogs().isOpen(kind));
        // The row is still being inserted and keeps its values, so restoring one field is enough
        // for the second attempt; the user has seen exactly one message.
        QCOMPARE(row->state(), Dataset::State::Insert);
        QCOMPARE(fixture_->messages().shown().size(), 1);

        row->setValue(faulty, valid.value(faulty));
        QVERIFY2(row->post(), qPrintable(fixture_->messages().texts().join(u'|')));
        QCOMPARE(closed, 1);
        // The kind no longer counts as open although the registration object is still in scope, so
        // closing alone is what removes it.
        QVERIFY(!dm().entryDialogs().isOpen(kind));
        QCOMPARE(row->state(), Dataset::State::Browse);
    }

    void connectEventInTestMode_data() {
        QTest::addColumn<bool>("testMode");
        QTest::newRow("test connection") << true;
        QTest::newRow("ordinary connection") << false;
    }

    // A connection made in test mode reports success and opens the datasets by itself, while an
    // ordinary one stays silent and leaves the opening to SelectBases.
    void connectEventInTestMode() {
        QFETCH(bool, testMode);
        // Skips SelectBases, so the datasets are still closed when the connection under test is
        // made.
        fixture_->reset(false);
        session().testConnection = testMode;
        dm().Connect(fixture_->database().params());
        QCOMPARE(fixture_->messages().texts(),
                 testMode ? QStringList{QStringLiteral("Соединение установлено")} : QStringList{});
        if (testMode)
            QCOMPARE(fixture_->messages().shown().first().kind, Kind::Information);
        // The flag works for one connection only: Connect clears it, so the next one is ordinary
        // again.
        QVERIFY(!session().testConnection);
        QCOMPARE(dm().quKart_Post.isOpen(), testMode);
        QCOMPARE(dm().quKart_Country.isOpen(), testMode);
        QVERIFY(dm().Trans.isActive());
    }

    // The balance adds the month's receipts to the opening stock: 10 + 5 = 15 units and 150 + 100
    // = 250 in money. It sees the new receipt although no dataset was read again. The surplus
    // characters show that only the first 8 of the material code and the first 6 of the warehouse
    // code count.
    void balanceOfOneMaterial() {
        addReceipt(QStringLiteral("П-1"), QDate(2001, 3, 5), 5, 100);
        const data::StockBalance balance =
            dm().RefreshRashodKol_Vo(QStringLiteral("10010001XYZ"), QStringLiteral("000001ZZ"));
        QCOMPARE(balance.quantity, 15.0);
        QCOMPARE(balance.amount, 250.0);
        QCOMPARE(balance.unitName, QStringLiteral("ШТ"));
        const data::StockBalance none =
            dm().RefreshRashodKol_Vo(QStringLiteral("10010002"), QStringLiteral("000001"));
        // A material without stock gives zero, but its unit name is still found.
        QCOMPARE(none.quantity, 0.0);
        QCOMPARE(none.unitName, QStringLiteral("КГ"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included after it.
QTEST_MAIN(TestDataModule)
#include "test_data_module.moc"
