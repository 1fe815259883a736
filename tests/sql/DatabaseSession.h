#pragma once

#include "platform/fb/Attachment.h"
#include "platform/fb/ConnectParams.h"
#include "platform/fb/Transaction.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace torvek::test {

// One workstation's view of a test database: its own attachment and its one
// transaction, with the few calls the procedure tests make. Result rows are
// maps keyed by column name, so a test reads a procedure's result columns by
// the names the workstation uses.
class DatabaseSession {
public:
    explicit DatabaseSession(const fb::ConnectParams& params,
                             fb::Transaction::Options options = {});
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession&) = delete;
    DatabaseSession& operator=(const DatabaseSession&) = delete;

    QList<QVariantMap> select(const QString& sql, const QVariantList& params = {});
    // The first row of a select; the select must return exactly one row.
    QVariantMap single(const QString& sql, const QVariantList& params = {});
    // Runs a statement without committing it.
    void execute(const QString& sql, const QVariantList& params = {});
    // Inserts one row (column names as given, values bound) and returns its
    // IDNUM.
    int insert(const QString& table, const QVariantMap& values);

    // For the calls this session does not make itself.
    fb::Transaction& transaction() { return *transaction_; }
    void commit() { transaction_->commitRetaining(); }
    void rollback() { transaction_->rollback(); }

    // Records this attachment has read in table order (not through an index)
    // from the tables of the workstation so far. Ends the transaction's work
    // with a commit, as the monitoring figures are fixed per transaction.
    qint64 sequentialReads();

private:
    fb::Attachment attachment_;
    std::unique_ptr<fb::Transaction> transaction_;
};

} // namespace torvek::test
