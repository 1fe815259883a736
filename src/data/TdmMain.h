#pragma once

#include "DocumentTotals.h"
#include "EntryDialogs.h"
#include "RowStamps.h"
#include "StockBalance.h"
#include "StoredProc.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Dataset.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/ConnectParams.h"
#include "platform/fb/Transaction.h"

#include <QDate>
#include <QList>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

namespace torvek::data {

class CatalogueRules;
class ConnectionSplash;
class MainView;
class Messages;
class OstatkyRules;
class PrihodRules;
class RashodRules;
class RuleContext;

// The data module: the workstation's one connection and one transaction, the
// datasets every window shares, and the row behaviour common to them: opening
// them for the session, sorting and filtering, key proposals, audit stamps,
// commits, document totals, and re-reading the document panes when the
// current warehouse changes. The checks before a row is stored or deleted
// are the rules' (data/rules).
class TdmMain : public QObject {
    Q_OBJECT

public:
    explicit TdmMain(Messages& messages, QObject* parent = nullptr);
    ~TdmMain() override;

    void setMainView(MainView* view) { view_ = view; }
    void setConnectionSplash(ConnectionSplash* splash) { splash_ = splash; }
    Messages& messages() const { return messages_; }
    EntryDialogs& entryDialogs() { return entryDialogs_; }

    // Closes an open connection, attaches with the login values, admits the
    // database's schema version (data/schema/SchemaGate: an older database
    // may be upgraded here), runs the connect event and starts the
    // transaction. Throws fb::Error on failure.
    void Connect(const fb::ConnectParams& params);
    void Disconnect();
    bool connected() const { return Database.isAttached(); }
    // The connect event: in test-connection mode it announces the
    // connection, opens the session's data and leaves the mode.
    void DatabaseConnect();

    // Opens every dataset for the session's period [start, end]; throws on
    // failure, which the caller treats as a connection failure.
    void SelectBases(const QDate& start, const QDate& end);
    // Re-sorts a dataset ascending by one of its fields, keeping every
    // parameter. The macro name is not used.
    void SetMacro(const QString& macroName, const QString& value, dataset::Dataset& dataset);
    // Re-open the catalogues for one balance account ("" or "все": all) and
    // for one kind and code (empty text: any). False on any error, unreported.
    bool FilterKart_Mat(const QString& balanceAccount);
    bool FilterKart_Post(const QString& kind, const QString& code);
    // What a warehouse holds of a material in the session's period and part.
    StockBalance RefreshRashodKol_Vo(const QString& material, const QString& warehouse);
    // The warehouse change: re-reads the document panes for the current
    // warehouse (while the re-filtering switch is on) and counts the
    // catalogues into the status bar.
    void dsKart_PostDataChange();

    // SKLAD of the current warehouse-list row.
    QString currentWarehouse();
    void commitRetaining();
    // The twelve shared datasets, in the order SelectBases closes them.
    QList<dataset::Dataset*> datasets();

    fb::Attachment Database;
    fb::Transaction Trans;
    StoredProc quStoredProc;
    StoredProc quGetIdNum;

    dataset::Dataset quKart_Mat;
    dataset::Dataset quKart_Post;
    dataset::Dataset quOstatky;
    dataset::Dataset quPrihod;
    dataset::Dataset quRashod;
    dataset::Dataset quServ_Info;
    dataset::Dataset quKart_Edm;
    dataset::Dataset quKart_Group;
    dataset::Dataset quKart_Vid_Post;
    dataset::Dataset quKart_Part;
    dataset::Dataset quKart_Objects;
    dataset::Dataset quKart_Country;

    dataset::DataSource dsKart_Mat;
    dataset::DataSource dsKart_Post;
    dataset::DataSource dsOstatky;
    dataset::DataSource dsPrihod;
    dataset::DataSource dsRashod;
    dataset::DataSource dsServ_Info;
    dataset::DataSource dsKart_Edm;
    dataset::DataSource dsKart_Group;
    dataset::DataSource dsKart_Vid_Post;
    dataset::DataSource dsKart_Part;
    dataset::DataSource dsKart_Objects;
    dataset::DataSource dsKart_Country;

private:
    using Dialog = std::optional<EntryDialogs::Kind>;

    void configureDatasets();
    void wireCatalogue(dataset::Dataset& dataset, const QString& family, CatalogueRules& rules,
                       Dialog dialog, const QString& codeTable);
    void wireDocuments();
    void wireServInfo();
    void commitAndStamp(dataset::Dataset& dataset, const QString& family, Dialog dialog);
    void commitIfAuto();
    void proposeCode(dataset::Dataset& dataset, const QString& table);
    void showTotals(dataset::Dataset& line, const DocumentTotals& totals);
    void showWarehousePane(bool singleWarehouse);
    void showPart();
    void setStatus(int panel, const QString& text);

    Messages& messages_;
    MainView* view_ = nullptr;
    ConnectionSplash* splash_ = nullptr;
    EntryDialogs entryDialogs_;
    RowStamps stamps_;
    DocumentTotals prihodTotals_;
    DocumentTotals rashodTotals_;
    std::unique_ptr<RuleContext> rules_;
    std::unique_ptr<PrihodRules> prihodRules_;
    std::unique_ptr<OstatkyRules> ostatkyRules_;
    std::unique_ptr<RashodRules> rashodRules_;
    std::vector<std::unique_ptr<CatalogueRules>> catalogueRules_;
};

// The data module of the running program.
TdmMain*& dmMain();

} // namespace torvek::data
