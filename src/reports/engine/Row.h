#pragma once

#include <QList>
#include <QVariantMap>

namespace torvek::reports {

// One line of a document's data, read by column name: a row of a dataset or
// of a server procedure's result.
using Row = QVariantMap;
using RowList = QList<Row>;

} // namespace torvek::reports
