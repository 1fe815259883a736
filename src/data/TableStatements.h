#pragma once

#include <QString>
#include <QStringList>

namespace torvek::data {

// The fixed insert, update and delete statements of a dataset that writes one
// table: the new row under its proposed IDNUM, changes and deletes found by
// the row's old IDNUM. Table and column names are the program's constants.
struct TableStatements {
    QString insert;
    QString update;
    QString remove;

    static TableStatements forTable(const QString& table, const QStringList& written);
};

} // namespace torvek::data
