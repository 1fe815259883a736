/*
 * Reads the whole table through fb::Statement. run() executes the SELECT, appends each fetched row
 * to one flat vector and closes the statement; the row count and single values are then worked out
 * from that vector and the column count. Since run() does not empty the vector, one object serves
 * one run.
 */
#include "Runs.h"

#include "platform/fb/Statement.h"

namespace torvek::bench {

namespace {

// fb::Statement fetch and value() per column, kept row after row in one
// vector, as the dataset's cache does.
class StatementFetch : public FetchRun {
public:
    StatementFetch(fb::Transaction& transaction, const QString& table)
        : statement_(transaction, ReceiptLine::selectSql(table)) {}

    void run() override {
        const int columns = statement_.columnCount();
        statement_.execute();
        while (statement_.fetch())
            for (int column = 0; column < columns; ++column)
                values_.push_back(statement_.value(column));
        statement_.close();
    }

    int rowCount() const override { return static_cast<int>(values_.size() / columnCount()); }
    int columnCount() const override { return statement_.columnCount(); }
    QVariant value(int row, int column) const override {
        // With 21 columns, row 2, column 3 is at 2 * 21 + 3 = 45.
        return values_[static_cast<size_t>(row * columnCount() + column)];
    }

private:
    fb::Statement statement_;
    std::vector<QVariant> values_;
};

} // namespace

std::unique_ptr<FetchRun> makeStatementFetch(fb::Transaction& transaction, const QString& table) {
    return std::make_unique<StatementFetch>(transaction, table);
}

} // namespace torvek::bench
