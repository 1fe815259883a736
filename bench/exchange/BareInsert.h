#pragma once

#include <QString>

#include <vector>

namespace torvek::fb {
class Transaction;
}

namespace torvek::bench {

// The floor for the import: the rows of the six report files inserted into
// the same tables by a bare OO-API loop, each message prepared in memory
// before the clock starts, committed once at the end.
class BareInsert {
public:
    // Reads the files of `folder` into ready messages (not timed).
    BareInsert(fb::Transaction& transaction, const QString& folder);
    ~BareInsert();

    // Executes every insert and commits; returns the seconds it took.
    double run();
    qint64 rows() const;

private:
    struct Table;
    fb::Transaction& transaction_;
    std::vector<Table> tables_;
};

} // namespace torvek::bench
