/*
 * Reads the whole table through a Dataset: the constructor sets the SELECT and counts the fields,
 * run() does nothing but open(), and the accessors then read the rows from the dataset itself,
 * with no copy kept here.
 */
#include "Runs.h"

#include "platform/dataset/Dataset.h"

namespace torvek::bench {

namespace {

// Dataset::open, which fetches every row into the dataset's cache.
class DatasetFetch : public FetchRun {
public:
    DatasetFetch(fb::Transaction& transaction, const QString& table) : dataset_(transaction) {
        dataset_.setSelectSql(ReceiptLine::selectSql(table));
        // Counted before open(), so the work this takes stays out of run().
        columns_ = dataset_.fieldCount();
    }

    void run() override { dataset_.open(); }

    int rowCount() const override { return dataset_.recordCount(); }
    int columnCount() const override { return columns_; }
    QVariant value(int row, int column) const override { return dataset_.rowValue(row, column); }

private:
    dataset::Dataset dataset_;
    int columns_ = 0;
};

} // namespace

std::unique_ptr<FetchRun> makeDatasetFetch(fb::Transaction& transaction, const QString& table) {
    return std::make_unique<DatasetFetch>(transaction, table);
}

} // namespace torvek::bench
