#pragma once

#include "platform/fb/ConnectParams.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace torvek::test {

// The rows of every table of a database, summed up so that two states can be
// compared: per table its row count and a checksum of every value.
class TableContents {
public:
    // The columns of each persistent table, in their order.
    static QMap<QString, QStringList> columns(const fb::ConnectParams& params);
    // "rows N, sha1 …" per table, over the given columns only (the columns
    // a table had before an upgrade added others).
    static QMap<QString, QString> fingerprints(const fb::ConnectParams& params,
                                               const QMap<QString, QStringList>& columns);
};

} // namespace torvek::test
