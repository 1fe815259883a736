#pragma once

#include "ReceiptLine.h"
#include "TimedRun.h"

#include <memory>
#include <vector>

namespace torvek::fb {
class Transaction;
}

namespace torvek::bench {

// The lines to write into an empty table, committing every `commitEvery` rows.
struct InsertJob {
    fb::Transaction& transaction;
    QString table;
    const std::vector<ReceiptLine>& lines;
    int commitEvery;
};

std::unique_ptr<TimedRun> makeBareInsert(const InsertJob& job);
std::unique_ptr<TimedRun> makeStatementInsert(const InsertJob& job);
std::unique_ptr<TimedRun> makeDatasetInsert(const InsertJob& job);

// Every row of the table, converted to the values a dataset holds.
std::unique_ptr<FetchRun> makeBareFetch(fb::Transaction& transaction, const QString& table);
std::unique_ptr<FetchRun> makeStatementFetch(fb::Transaction& transaction, const QString& table);
std::unique_ptr<FetchRun> makeDatasetFetch(fb::Transaction& transaction, const QString& table);

} // namespace torvek::bench
