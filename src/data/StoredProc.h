#pragma once

#include "ProcRow.h"

#include <QString>
#include <QVariantList>

namespace torvek::fb {
class Transaction;
}

namespace torvek::data {

// A scratch query for server calls. Every server operation is a select of all
// columns from a selectable procedure: the inputs are bound in the order the
// procedure takes them, the first row's columns are read and the statement
// is closed again. Procedure names are the program's own constants.
class StoredProc {
public:
    explicit StoredProc(fb::Transaction& transaction) : transaction_(transaction) {}

    // SELECT * FROM procedure(?, ...). A name that is not a plain identifier
    // throws std::invalid_argument before anything reaches the server.
    ProcRow call(const QString& procedure, const QVariantList& inputs = {});
    // A fixed select of the program's own (a count, a greatest code, a name)
    // with its values bound: the first row.
    ProcRow query(const QString& sql, const QVariantList& params = {});

private:
    ProcRow firstRow(const QString& source, const QString& sql, const QVariantList& params);

    fb::Transaction& transaction_;
};

} // namespace torvek::data
