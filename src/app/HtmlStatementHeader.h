#pragma once

#include "exchange/html/StatementPage.h"

#include <QDate>

namespace torvek::app {

// The values around an HTML statement's lines, from the session and the
// current records (or the command line's options standing in for them),
// and the writing of the page's file.
struct HtmlStatementHeader {
    static exchange::StatementPageHeader of(const QDate& periodStart, const QString& userPosition,
                                            const QString& userName, const QString& warehouse,
                                            const QString& warehouseName,
                                            const QString& organisation, const QString& part);
    // Replaces the file; false when it cannot be removed, made or written whole.
    static bool writeFile(const QString& path, const QByteArray& page);
};

} // namespace torvek::app
