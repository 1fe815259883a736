#pragma once

#include "reports/engine/Row.h"

#include <QList>

namespace torvek::bench {

// The statement both writers print: one line per row in seven columns on
// portrait A4, a page header, and a page footer with the page number.
struct BenchLines {
    static constexpr qreal margin = 10;
    static constexpr qreal rowHeight = 4.5;
    static constexpr qreal headerHeight = 6;
    static constexpr qreal footerHeight = 7;
    static constexpr qreal fontSize = 8;

    static QList<qreal> columnWidths();
    static reports::RowList rows(int count);
    // The texts of one line, as the engine prints them.
    static QStringList texts(const reports::Row& row, int number);
    // Right-aligned columns.
    static bool alignsRight(int column);
    static QString pageHeader();
};

} // namespace torvek::bench
