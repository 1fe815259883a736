#pragma once

#include "platform/fb/Attachment.h"
#include "platform/fb/ConnectParams.h"
#include "platform/fb/Transaction.h"

#include <QDate>
#include <QObject>
#include <QVariant>

#include <memory>

namespace torvek::data {

class MainView;
class Messages;

// The data module: the workstation's one connection and one transaction, and
// the opening of everything the session shows.
class TdmMain : public QObject {
    Q_OBJECT

public:
    TdmMain(Messages& messages, QObject* parent = nullptr);
    ~TdmMain() override;

    void setMainView(MainView* view) { view_ = view; }
    Messages& messages() const { return messages_; }

    // Closes an open connection, attaches with the three login values and
    // starts the transaction. Throws fb::Error on failure.
    void Connect(const fb::ConnectParams& params);
    void Disconnect();
    bool connected() const { return Database.isAttached(); }

    // Opens what the session shows for the period; throws on failure, which
    // the caller treats as a connection failure.
    void SelectBases(const QDate& start, const QDate& end);
    // The status counts of the catalogues.
    void dsKart_PostDataChange();

    // A select from a server procedure or table: the first row's named
    // columns, or an empty map when there is no row.
    QVariantMap firstRow(const QString& sql, const QVariantList& params = {});
    void commitRetaining();

    fb::Attachment Database;
    std::unique_ptr<fb::Transaction> Trans;

private:
    void setStatus(int panel, const QString& text);

    Messages& messages_;
    MainView* view_ = nullptr;
};

// The data module of the running program.
TdmMain*& dmMain();

} // namespace torvek::data
