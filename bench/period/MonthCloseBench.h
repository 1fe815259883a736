#pragma once

#include "data/StoredProc.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QDate>
#include <QString>

namespace torvek::bench {

// The month close of one period of a large database, and its two floors: the
// select that reads the period's balances, receipts and issues once and
// groups them by warehouse, material and part, as the close does, without
// writing anything; and one bare insert of those groups into the next
// period, which writes the rows the close must write and nothing else.
class MonthCloseBench {
public:
    struct Figures {
        int groups = 0;
        int carried = 0; // groups with a quantity or an amount left
        double quantity = 0;
        double amount = 0;
    };

    // Opens the database embedded, with `current` giving it the period
    // procedures of this build first (CurrentScripts); the period is the latest with balances,
    // whose next period is still empty.
    MonthCloseBench(const QString& database, bool current);

    QDate periodStart() const { return start_; }
    // The period's rows: balances, receipts, issues.
    QString describeRows();

    // The floor: every group fetched and summed.
    Figures aggregate();
    // The second floor: the bare insert and its commit.
    void insert();
    // END_OF_MONTH and its commit, as the period close calls it; the status.
    int close();
    // What the close carried into the next period.
    Figures carried();

private:
    int count(const QString& sql);
    // The three period ranges of periodRowsSql, from parameter `first` on.
    void bindPeriod(fb::Statement& statement, int first) const;

    fb::Attachment attachment_;
    fb::Transaction transaction_;
    data::StoredProc procedures_;
    QDate start_;
    QDate end_;
    QDate nextStart_;
    QDate nextEnd_;
};

} // namespace torvek::bench
