#pragma once

#include "support/TestDatabase.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace torvek::test {

// A small receipts table in a fresh embedded database, five known rows and a
// dataset over it shaped like the workstation's: a select of several lines
// ending in its ORDER BY line, warehouse and period parameters, and insert,
// update and delete statements keyed on the old IDNUM. A trigger stamps
// IDUSER ("SYSDBA 17", a new number for every write) and DATE_M; row 3 is
// referenced from another table, so deleting it fails. CLERK may only read
// the table; KEEPER may change it too.
class PrihodFixture {
public:
    static const QString selectSql;
    static const QString insertSql;
    static const QString updateSql;
    static const QString deleteSql;

    PrihodFixture();
    ~PrihodFixture();

    // Rolls back what a test left and puts the five rows back, committed.
    void reset();

    fb::Attachment& attachment() { return attachment_; }
    fb::Transaction& transaction() { return *transaction_; }
    const TestDatabase& database() const { return *database_; }

    // A dataset on the workstation transaction, for warehouse 000001 in
    // March 2001 (rows 1 to 4), not yet open.
    std::unique_ptr<dataset::Dataset> makeDataset();
    static void setMarch(dataset::Dataset& dataset);

    // One value read on the workstation transaction, which sees what the
    // dataset wrote before a commit.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    int rowsWith(int idnum);
    void exec(const QString& sql, const QVariantList& params = {});

private:
    std::unique_ptr<TestDatabase> database_;
    fb::Attachment attachment_;
    std::unique_ptr<fb::Transaction> transaction_;
};

} // namespace torvek::test
