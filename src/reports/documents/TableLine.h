#pragma once

#include "reports/engine/Cell.h"
#include "reports/engine/conventions/ColumnGrid.h"

namespace torvek::reports {

class Band;

// The framed cells of one table line in a band, one per column of the grid;
// every cell reaches down to the band's bottom, so the frames of a line that
// grows keep one height.
class TableLine {
public:
    TableLine(Band& band, const ColumnGrid& grid, qreal top, qreal pointSize);

    Cell& add(int column, CellText text, Qt::Alignment alignment = Qt::AlignHCenter);
    // Fixed texts from the first column on, each wrapping in its cell.
    void addTexts(const QStringList& texts);
    // The line's least height: one line of its print.
    qreal height() const { return height_; }

private:
    Band& band_;
    const ColumnGrid& grid_;
    qreal top_;
    qreal pointSize_;
    qreal height_;
};

} // namespace torvek::reports
