#pragma once

#include "ProcRow.h"

#include <QString>
#include <QVariantList>

#include <map>
#include <memory>

namespace torvek::fb {
class Statement;
class Transaction;
} // namespace torvek::fb

namespace torvek::data {

// A scratch query for server calls. Every server operation is a select of all
// columns from a selectable procedure: the inputs are bound in the order the
// procedure takes them, the first row's columns are read and the statement
// is closed again. Procedure names are the program's own constants.
//
// Each distinct text is prepared once and kept: preparing costs far more than
// running a look-up, and the texts are the program's own, so the set is small.
class StoredProc {
public:
    explicit StoredProc(fb::Transaction& transaction);
    ~StoredProc();
    StoredProc(const StoredProc&) = delete;
    StoredProc& operator=(const StoredProc&) = delete;

    // SELECT * FROM procedure(?, ...). A name that is not a plain identifier
    // throws std::invalid_argument before anything reaches the server.
    ProcRow call(const QString& procedure, const QVariantList& inputs = {});
    // A fixed select of the program's own (a count, a greatest code, a name)
    // with its values bound: the first row.
    ProcRow query(const QString& sql, const QVariantList& params = {});

    // Frees the prepared statements; before the connection they belong to ends.
    void release();

private:
    ProcRow firstRow(const QString& source, const QString& sql, const QVariantList& params);
    fb::Statement& prepared(const QString& sql);

    fb::Transaction& transaction_;
    std::map<QString, std::unique_ptr<fb::Statement>> statements_;
};

} // namespace torvek::data
