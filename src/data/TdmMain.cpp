/*
 * Holds the workstation's connection, its transaction and the shared datasets, and ties the rules
 * to the datasets' row events. The constructor sets up SQL and handlers; Connect attaches and
 * starts the transaction, and SelectBases sets the period and part and opens the datasets. From
 * then on, handlers propose keys on insert, run checks before a post or delete, and commit and
 * re-read the audit stamp afterwards. Moving in quKart_Post reopens the stock documents for that
 * warehouse. Disconnect releases the statements before the attachment goes.
 */
#include "TdmMain.h"

#include "CodeProposal.h"
#include "ConnectionSplash.h"
#include "FieldFormats.h"
#include "MainView.h"
#include "Messages.h"
#include "Session.h"
#include "SharedDatasetSql.h"
#include "TableStatements.h"
#include "rules/CatalogueRuleSpecs.h"
#include "rules/CatalogueRules.h"
#include "rules/OstatkyRules.h"
#include "rules/PrihodRules.h"
#include "rules/RashodRules.h"
#include "rules/RuleContext.h"
#include "schema/SchemaGate.h"

#include "platform/dataset/DisabledControls.h"
#include "platform/fb/Error.h"

#include <QCoreApplication>

namespace torvek::data {

namespace {

using Event = dataset::Dataset::Event;
using Kind = EntryDialogs::Kind;

const QString dateFormat = QStringLiteral("dd.MM.yyyy");

void configure(dataset::Dataset& dataset, const char* name, const SharedDatasetSql& sql) {
    dataset.setObjectName(QString::fromLatin1(name));
    dataset.setSelectSql(sql.select);
    // Without a table, as for kartPart, the dataset gets a select and no statements to write rows
    // with.
    if (!sql.table.isEmpty()) {
        const TableStatements statements = TableStatements::forTable(sql.table, sql.written);
        dataset.setInsertSql(statements.insert);
        dataset.setUpdateSql(statements.update);
        dataset.setDeleteSql(statements.remove);
    }
    FieldFormats::apply(dataset);
}

// An empty text stands for null.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Shown while the datasets open, and released again also when one fails.
class SplashScope {
public:
    explicit SplashScope(ConnectionSplash* splash) : splash_(splash) {
        if (splash_)
            splash_->showSplash();
    }
    ~SplashScope() {
        if (splash_)
            splash_->releaseSplash();
    }
    SplashScope(const SplashScope&) = delete;
    SplashScope& operator=(const SplashScope&) = delete;

private:
    ConnectionSplash* splash_;
};

} // namespace

// Hands out a reference to the pointer itself, so a module is registered by assigning to the
// result; until then it is null. The pointer does not own the module.
TdmMain*& dmMain() {
    static TdmMain* instance = nullptr;
    return instance;
}

// The three document rule objects dereference rules_ while they are built, so rules_ must be
// declared before them in the class: members are initialised in declaration order, not in the
// order of this list.
TdmMain::TdmMain(Messages& messages, QObject* parent)
    : QObject(parent), Trans(Database), quStoredProc(Trans), quGetIdNum(Trans), quKart_Mat(Trans),
      quKart_Post(Trans), quOstatky(Trans), quPrihod(Trans), quRashod(Trans), quServ_Info(Trans),
      quKart_Edm(Trans), quKart_Group(Trans), quKart_Vid_Post(Trans), quKart_Part(Trans),
      quKart_Objects(Trans), quKart_Country(Trans), dsKart_Mat(&quKart_Mat),
      dsKart_Post(&quKart_Post), dsOstatky(&quOstatky), dsPrihod(&quPrihod), dsRashod(&quRashod),
      dsServ_Info(&quServ_Info), dsKart_Edm(&quKart_Edm), dsKart_Group(&quKart_Group),
      dsKart_Vid_Post(&quKart_Vid_Post), dsKart_Part(&quKart_Part), dsKart_Objects(&quKart_Objects),
      dsKart_Country(&quKart_Country), messages_(messages), stamps_(quGetIdNum),
      prihodTotals_(quStoredProc, DocumentTotals::Kind::Prihod),
      rashodTotals_(quStoredProc, DocumentTotals::Kind::Rashod),
      rules_(std::make_unique<RuleContext>(messages, quStoredProc, Trans, entryDialogs_)),
      prihodRules_(std::make_unique<PrihodRules>(*rules_)),
      ostatkyRules_(std::make_unique<OstatkyRules>(*rules_)),
      rashodRules_(std::make_unique<RashodRules>(*rules_)) {
    configureDatasets();
    // The write-off objects and countries also propose the next free code.
    const auto catalogue = [this](dataset::Dataset& dataset, const char* family,
                                  CatalogueRules::Spec spec, Dialog dialog,
                                  const char* codeTable = nullptr) {
        // Each rule object sits behind its own pointer, so the reference that the handlers keep
        // stays valid while the list grows.
        catalogueRules_.push_back(std::make_unique<CatalogueRules>(*rules_, std::move(spec)));
        // A null codeTable becomes an empty string, which tells wireCatalogue to propose no code.
        wireCatalogue(dataset, QString::fromLatin1(family), *catalogueRules_.back(), dialog,
                      QString::fromLatin1(codeTable));
    };
    catalogue(quKart_Mat, "MAT", CatalogueRuleSpecs::kartMat(), Kind::TfmCorrKart_Mat);
    catalogue(quKart_Post, "POST", CatalogueRuleSpecs::kartPost(), Kind::TfmCorrKart_Post);
    catalogue(quKart_Edm, "EDM", CatalogueRuleSpecs::kartEdm(), std::nullopt);
    catalogue(quKart_Group, "GROUP", CatalogueRuleSpecs::kartGroup(), std::nullopt);
    catalogue(quKart_Vid_Post, "VID_POST", CatalogueRuleSpecs::kartVidPost(), std::nullopt);
    catalogue(quKart_Objects, "OBJECTS", CatalogueRuleSpecs::kartObjects(), Kind::TfmCorrObjects,
              "KART_OBJECTS");
    catalogue(quKart_Country, "COUNTRY", CatalogueRuleSpecs::kartCountry(), Kind::TfmCorrCountry,
              "KART_COUNTRY");
    quKart_Post.setHandler(Event::AfterScroll,
                           [this](dataset::Dataset&) { dsKart_PostDataChange(); });
    wireDocuments();
    wireServInfo();
}

TdmMain::~TdmMain() {
    Disconnect();
}

void TdmMain::configureDatasets() {
    configure(quKart_Mat, "quKart_Mat", SharedDatasetSql::kartMat());
    configure(quKart_Post, "quKart_Post", SharedDatasetSql::kartPost());
    configure(quOstatky, "quOstatky", SharedDatasetSql::ostatky());
    configure(quPrihod, "quPrihod", SharedDatasetSql::prihod());
    configure(quRashod, "quRashod", SharedDatasetSql::rashod());
    configure(quServ_Info, "quServ_Info", SharedDatasetSql::servInfo());
    configure(quKart_Edm, "quKart_Edm", SharedDatasetSql::kartEdm());
    configure(quKart_Group, "quKart_Group", SharedDatasetSql::kartGroup());
    configure(quKart_Vid_Post, "quKart_Vid_Post", SharedDatasetSql::kartVidPost());
    configure(quKart_Part, "quKart_Part", SharedDatasetSql::kartPart());
    configure(quKart_Objects, "quKart_Objects", SharedDatasetSql::kartObjects());
    configure(quKart_Country, "quKart_Country", SharedDatasetSql::kartCountry());
}

// Disconnect unprepares and SelectBases closes exactly these; a dataset added to the class but not
// listed here would stay prepared across a reconnect.
QList<dataset::Dataset*> TdmMain::datasets() {
    return {&quKart_Mat,      &quKart_Post, &quOstatky,      &quPrihod,
            &quRashod,        &quServ_Info, &quKart_Edm,     &quKart_Group,
            &quKart_Vid_Post, &quKart_Part, &quKart_Objects, &quKart_Country};
}

// ---- row events

void TdmMain::wireCatalogue(dataset::Dataset& dataset, const QString& family, CatalogueRules& rules,
                            Dialog dialog, const QString& codeTable) {
    // family and codeTable are captured by value because the handler outlives this call; the rules
    // below are captured by reference and must live as long as the dataset can raise events.
    dataset.setHandler(Event::AfterInsert, [this, family, codeTable](dataset::Dataset& row) {
        stamps_.proposeKey(row, family);
        if (!codeTable.isEmpty())
            proposeCode(row, codeTable);
    });
    dataset.setHandler(Event::BeforePost,
                       [&rules](dataset::Dataset& row) { rules.beforePost(row); });
    dataset.setHandler(Event::AfterPost, [this, family, dialog](dataset::Dataset& row) {
        commitAndStamp(row, family, dialog);
    });
    dataset.setHandler(Event::BeforeDelete,
                       [&rules](dataset::Dataset& row) { rules.beforeDelete(row); });
    dataset.setHandler(Event::AfterDelete, [this](dataset::Dataset&) { commitIfAuto(); });
}

// The three documents share key proposal and stamping but not the rest: quRashod hands the steps
// after a post and before a delete to RashodRules, while the other two commit here and use the
// common delete question.
void TdmMain::wireDocuments() {
    const auto confirmDelete = [this](dataset::Dataset&) { rules_->confirmDelete(); };
    const auto commitDelete = [this](dataset::Dataset&) { commitIfAuto(); };

    quOstatky.setHandler(Event::AfterInsert, [this](dataset::Dataset& row) {
        stamps_.proposeKey(row, QStringLiteral("OSTATKY"));
    });
    quOstatky.setHandler(Event::BeforePost,
                         [this](dataset::Dataset& row) { ostatkyRules_->beforePost(row); });
    quOstatky.setHandler(Event::AfterPost, [this](dataset::Dataset& row) {
        commitAndStamp(row, QStringLiteral("OSTATKY"), Kind::TfmCorrOstatky);
    });
    quOstatky.setHandler(Event::BeforeDelete, confirmDelete);
    quOstatky.setHandler(Event::AfterDelete, commitDelete);

    quPrihod.setHandler(Event::AfterInsert, [this](dataset::Dataset& row) {
        stamps_.proposeKey(row, QStringLiteral("PRIHOD"));
        // A new receipt line starts with the warehouse selected in quKart_Post as its POLUCH; with
        // none selected the field is null, not empty text. Issue lines do the same with OTPR.
        row.setValue(u"POLUCH", textOrNull(currentWarehouse()));
    });
    quPrihod.setHandler(Event::BeforePost,
                        [this](dataset::Dataset& row) { prihodRules_->beforePost(row); });
    quPrihod.setHandler(Event::AfterPost, [this](dataset::Dataset& row) {
        commitAndStamp(row, QStringLiteral("PRIHOD"), Kind::TfmCorrPrihod);
    });
    quPrihod.setHandler(Event::BeforeDelete, confirmDelete);
    quPrihod.setHandler(Event::AfterDelete, commitDelete);
    quPrihod.setHandler(Event::AfterScroll,
                        [this](dataset::Dataset& line) { showTotals(line, prihodTotals_); });

    quRashod.setHandler(Event::AfterInsert, [this](dataset::Dataset& row) {
        stamps_.proposeKey(row, QStringLiteral("RASHOD"));
        row.setValue(u"OTPR", textOrNull(currentWarehouse()));
    });
    quRashod.setHandler(Event::BeforePost,
                        [this](dataset::Dataset& row) { rashodRules_->beforePost(row); });
    quRashod.setHandler(Event::AfterPost, [this](dataset::Dataset& row) {
        // The rules run before the stamp is read, so the stamp reflects whatever they change in
        // the row. Unlike commitAndStamp, this handler neither commits nor closes a dialog itself.
        rashodRules_->afterPost(row);
        stamps_.refreshAudit(row, QStringLiteral("RASHOD"));
    });
    quRashod.setHandler(Event::BeforeDelete,
                        [this](dataset::Dataset& row) { rashodRules_->beforeDelete(row); });
    quRashod.setHandler(Event::AfterDelete, commitDelete);
    quRashod.setHandler(Event::AfterScroll,
                        [this](dataset::Dataset& line) { showTotals(line, rashodTotals_); });
}

void TdmMain::wireServInfo() {
    const QString family = QStringLiteral("SERV_INFO");
    quServ_Info.setHandler(Event::AfterInsert, [this, family](dataset::Dataset& row) {
        stamps_.proposeKey(row, family);
    });
    quServ_Info.setHandler(Event::BeforePost, [this, family](dataset::Dataset& row) {
        stamps_.refreshAudit(row, family);
    });
    quServ_Info.setHandler(Event::AfterPost, [this, family](dataset::Dataset& row) {
        commitAndStamp(row, family, std::nullopt);
    });
    quServ_Info.setHandler(Event::BeforeDelete,
                           [this](dataset::Dataset&) { rules_->confirmDelete(); });
    // Commits whatever autoCommit says, unlike the other datasets' delete handlers, which go
    // through commitIfAuto.
    quServ_Info.setHandler(Event::AfterDelete, [this](dataset::Dataset&) { commitRetaining(); });
}

// Commits first, then reads the stamp, then closes the entry dialog. An exception from either of
// the first two steps skips the close, so the dialog is left open.
void TdmMain::commitAndStamp(dataset::Dataset& dataset, const QString& family, Dialog dialog) {
    commitIfAuto();
    stamps_.refreshAudit(dataset, family);
    if (dialog)
        entryDialogs_.close(*dialog);
}

void TdmMain::commitRetaining() {
    // Firebird's commit retaining makes the changes permanent but keeps the transaction context,
    // so the open datasets need not be reopened after each row.
    Trans.commitRetaining();
}

void TdmMain::commitIfAuto() {
    if (Session::current().autoCommit)
        commitRetaining();
}

void TdmMain::proposeCode(dataset::Dataset& dataset, const QString& table) {
    // The table is one of the two catalogue names above, never a typed value.
    const ProcRow greatest = quStoredProc.query(QStringLiteral("SELECT MAX(KOD) FROM ") + table);
    const QString code = CodeProposal::after(greatest.value(u"MAX"));
    if (!code.isEmpty())
        dataset.setValue(u"KOD", code);
}

QString TdmMain::currentWarehouse() {
    // An empty result means that no warehouse is selected; dsKart_PostDataChange then leaves the
    // documents alone, and new document lines get null.
    if (!quKart_Post.isOpen() || quKart_Post.isEmpty())
        return QString();
    return quKart_Post.value(u"SKLAD").toString().trimmed();
}

// ---- connection

void TdmMain::Connect(const fb::ConnectParams& params) {
    // Ends any earlier connection first, since its statements and transaction belong to the
    // attachment that the next line replaces.
    Disconnect();
    Database = fb::Attachment::attach(params);
    SchemaGate(messages_).admit(Database, params);
    DatabaseConnect();
    Trans.start();
}

// Takes things down from the inside out: dataset statements, the two StoredProc caches, the
// transaction, then the attachment. It also runs when nothing is attached, from the destructor and
// at the start of Connect. Work not yet committed, as with autoCommit off, is rolled back.
void TdmMain::Disconnect() {
    for (dataset::Dataset* dataset : datasets())
        dataset->unprepare();
    quStoredProc.release();
    quGetIdNum.release();
    try {
        Trans.rollback();
    } catch (const fb::Error&) {
        // A broken connection has lost its transaction either way.
    }
    if (Database.isAttached()) {
        try {
            Database.detach();
        } catch (const fb::Error&) {
            // A broken connection is gone either way.
        }
    }
}

// Does its work only while testConnection is set, and once: the switch is cleared after
// SelectBases succeeds, so an exception there leaves it set for the next Connect.
void TdmMain::DatabaseConnect() {
    Session& session = Session::current();
    if (!session.testConnection)
        return;
    Trans.start();
    messages_.information(QStringLiteral("Соединение установлено"));
    SelectBases(session.periodStart, session.periodEnd());
    session.testConnection = false;
}

// ---- opening for the session

void TdmMain::SelectBases(const QDate& start, const QDate& end) {
    const SplashScope splash(splash_);
    const Session& session = Session::current();
    // Everything is closed before the parameters change, so no dataset stays open on the old
    // period while others move to the new one.
    for (dataset::Dataset* dataset : datasets())
        dataset->close();

    quKart_Post.setParam(QStringLiteral("P_VID_POST"), QStringLiteral("001"));
    quKart_Post.setParam(QStringLiteral("P_SKLAD"),
                         session.singleWarehouse() ? QVariant(session.ownWarehouse) : QVariant());
    showWarehousePane(session.singleWarehouse());
    quKart_Mat.setParam(QStringLiteral("P_BLS"), QStringLiteral("0000"));
    // PAR_SKLAD is not set here: dsKart_PostDataChange sets it from the current quKart_Post row
    // and reopens these three.
    for (dataset::Dataset* document : {&quPrihod, &quRashod, &quOstatky}) {
        document->setParam(QStringLiteral("PAR_FROM_PERIOD"), start);
        document->setParam(QStringLiteral("PAR_TO_PERIOD"), end);
        document->setParam(QStringLiteral("PAR_KOD_PART"), session.partCode);
    }
    setStatus(MainView::PeriodPanel, QStringLiteral("Отч.период:") + start.toString(dateFormat) +
                                         QLatin1Char('-') + end.toString(dateFormat));

    for (dataset::Dataset* dataset :
         {&quKart_Mat, &quOstatky, &quPrihod, &quRashod, &quServ_Info, &quKart_Edm, &quKart_Group,
          &quKart_Vid_Post, &quKart_Post, &quKart_Part, &quKart_Objects, &quKart_Country}) {
        dataset->open();
        // Lets windows repaint between the openings; user input is held back so that nobody can
        // act on a half-opened set.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    showPart();
}

void TdmMain::showWarehousePane(bool singleWarehouse) {
    if (!view_)
        return;
    if (singleWarehouse) {
        view_->setWarehousePaneWidth(0);
        view_->setWarehouseSplitterVisible(false);
        return;
    }
    view_->setWarehouseSplitterVisible(true);
    // A width above 0 is kept, so only a pane that was hidden gets 200.
    if (view_->warehousePaneWidth() == 0)
        view_->setWarehousePaneWidth(200);
}

void TdmMain::showPart() {
    if (!quKart_Part.isOpen())
        return;
    // Finding the part also makes it the current row of quKart_Part, from which the name is read.
    // An unknown code shows question marks instead of a stale name.
    const bool found =
        quKart_Part.locate(QStringLiteral("KOD_PART"), {Session::current().partCode});
    setStatus(MainView::PartPanel,
              found ? QStringLiteral("Часть: ") + quKart_Part.value(u"NAIM_PART").toString()
                    : QStringLiteral("Часть: ???"));
}

void TdmMain::setStatus(int panel, const QString& text) {
    if (view_)
        view_->setStatusText(panel, text);
}

// ---- sorting and filtering

void TdmMain::SetMacro(const QString& macroName, const QString& value, dataset::Dataset& dataset) {
    Q_UNUSED(macroName);
    dataset.setOrderBy(value);
}

// Reopens the materials for one balance account. Empty text or "все" in any letter case passes
// null for all accounts. False can mean that open() reported it or that an exception was caught,
// and after an exception the dataset may be left closed.
bool TdmMain::FilterKart_Mat(const QString& balanceAccount) {
    try {
        const dataset::DisabledControls disabled(quKart_Mat);
        quKart_Mat.close();
        const bool all = balanceAccount.isEmpty() ||
                         balanceAccount.compare(QStringLiteral("все"), Qt::CaseInsensitive) == 0;
        quKart_Mat.setParam(QStringLiteral("P_BLS"), all ? QVariant() : QVariant(balanceAccount));
        return quKart_Mat.open();
    } catch (const std::exception&) {
        return false;
    }
}

// Works like FilterKart_Mat, except that kind and code each become null when empty and no word
// stands for all. Reopening can fire AfterScroll and so reload the stock documents as well.
bool TdmMain::FilterKart_Post(const QString& kind, const QString& code) {
    try {
        const dataset::DisabledControls disabled(quKart_Post);
        quKart_Post.close();
        quKart_Post.setParam(QStringLiteral("P_VID_POST"), textOrNull(kind));
        quKart_Post.setParam(QStringLiteral("P_SKLAD"), textOrNull(code));
        return quKart_Post.open();
    } catch (const std::exception&) {
        return false;
    }
}

// ---- the warehouse change, totals and balances

void TdmMain::dsKart_PostDataChange() {
    // Runs when the current row of quKart_Post changes. With paneRefiltering off or no warehouse
    // the documents keep the rows they have, but the counts are still refreshed.
    const QString warehouse = currentWarehouse();
    if (Session::current().paneRefiltering && !warehouse.isEmpty())
        for (dataset::Dataset* document : {&quOstatky, &quPrihod, &quRashod}) {
            const dataset::DisabledControls disabled(*document);
            document->close();
            document->setParam(QStringLiteral("PAR_SKLAD"), warehouse);
            document->open();
        }
    const auto count = [this](const char* sql) {
        return quStoredProc.query(QString::fromLatin1(sql)).integer(u"COUNT");
    };
    // Counts the whole tables, not the rows the filtered datasets show.
    const qint64 warehouses = count("SELECT COUNT(*) FROM KART_POST");
    const qint64 materials = count("SELECT COUNT(*) FROM KART_MAT");
    setStatus(MainView::CountsPanel,
              QStringLiteral("складов:%1, материалов:%2").arg(warehouses).arg(materials));
}

// Called for each move in the receipts or issues; leaving early also spares the totals work while
// the window is hidden.
void TdmMain::showTotals(dataset::Dataset& line, const DocumentTotals& totals) {
    if (!view_ || !view_->viewVisible())
        return;
    view_->setTotalsText(totals.kind() == DocumentTotals::Kind::Prihod
                             ? MainView::TotalsLabel::laCurrPrihod
                             : MainView::TotalsLabel::laCurrRashod,
                         totals.text(line));
}

// Computes stock minus issues plus receipts: 10 in OSTATKY, 4 issued and 3 received give 9. The
// five inputs are bound by position, so their order must match the procedure's. Null figures count
// as 0, and a call without a row gives a zero balance and an empty unit name.
StockBalance TdmMain::RefreshRashodKol_Vo(const QString& material, const QString& warehouse) {
    const Session& session = Session::current();
    const ProcRow figures = quStoredProc.call(
        QStringLiteral("GET_KOL_VO_MAT"), {session.periodStart, session.periodEnd(),
                                           material.left(8), warehouse.left(6), session.partCode});
    StockBalance balance;
    balance.quantity = figures.number(u"OSTATKY_KOL_VO") - figures.number(u"RASHOD_KOL_VO") +
                       figures.number(u"PRIHOD_KOL_VO");
    balance.amount = figures.number(u"OSTATKY_SUMMA") - figures.number(u"RASHOD_SUMMA") +
                     figures.number(u"PRIHOD_SUMMA");
    balance.unitName = figures.text(u"NAIM_EDM").trimmed();
    return balance;
}

} // namespace torvek::data
