#pragma once

#include "data/StoredProc.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"

#include <QDate>
#include <QString>

namespace torvek::bench {

// The month close of one period of a large database, and its floor: the
// select that reads the period's balances, receipts and issues once and
// groups them by warehouse, material and part, as the close does, without
// writing anything.
class MonthCloseBench {
public:
    struct Figures {
        int groups = 0;
        int carried = 0; // groups with a quantity or an amount left
        double quantity = 0;
        double amount = 0;
    };

    // Opens the database embedded; the period is the latest with balances,
    // whose next period is still empty.
    explicit MonthCloseBench(const QString& database);

    QDate periodStart() const { return start_; }
    // The period's rows: balances, receipts, issues.
    QString describeRows();

    // The floor: every group fetched and summed.
    Figures aggregate();
    // END_OF_MONTH and its commit, as the period close calls it; the status.
    int close();
    // What the close carried into the next period.
    Figures carried();

private:
    int count(const QString& sql);

    fb::Attachment attachment_;
    fb::Transaction transaction_;
    data::StoredProc procedures_;
    QDate start_;
    QDate end_;
    QDate nextStart_;
    QDate nextEnd_;
};

} // namespace torvek::bench
