#pragma once

#include "reports/engine/layout/ResolvedFont.h"

#include <QStringList>

#include <vector>

namespace torvek::reports {
class Cell;
}

namespace torvek::reports::layout {

// One cell with its text computed and broken into lines.
struct LaidOutCell {
    const Cell* cell;
    const ResolvedFont* font; // the size it prints at
    qreal top;                // mm from the band's top, after the cells above it grew
    qreal height;             // mm, after growing and stretching
    qreal textTop;            // mm from the cell's top to the first line's top
    QStringList lines;

    qreal lineTop(qsizetype line) const;
};

// One band as it prints at one place in the document.
struct LaidOutBand {
    qreal height = 0;
    std::vector<LaidOutCell> cells;
};

} // namespace torvek::reports::layout
