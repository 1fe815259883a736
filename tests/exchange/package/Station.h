#pragma once

#include "sql/DatabaseSession.h"
#include "support/TestDatabase.h"

#include <QList>
#include <QStringList>
#include <QVariant>

namespace torvek::test {

// One workstation of an exchange: its own embedded database made from the
// project's scripts, its connection and its one transaction.
class Station {
public:
    Station();

    fb::Transaction& transaction() { return session_.transaction(); }
    TestDatabase& database() { return database_; }

    // Runs a statement and commits it.
    void execute(const QString& sql, const QVariantList& params = {});
    // Every row of a select, its values as text joined by "|": "<null>" for
    // a null, doubles with all 17 digits, text without trailing blanks (cast
    // a date to VARCHAR to see its 1/10000 s).
    QStringList rows(const QString& sql, const QVariantList& params = {});
    int count(const QString& table);

private:
    TestDatabase database_;
    DatabaseSession session_;
};

} // namespace torvek::test
