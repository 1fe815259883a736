/*
 * Maps a band's cells to the paper, also when only a part of the band is shown.
 */
#include "LaidOutPage.h"

#include "reports/engine/Cell.h"

namespace torvek::reports::layout {

bool PlacedBand::shows(const LaidOutCell& cell) const {
    // Strict comparisons leave out a cell that merely touches the cut.
    return !isPart() || (cell.top < to && cell.top + cell.height > from);
}

QRectF PlacedBand::boxOf(const LaidOutCell& cell, qreal left) const {
    const QRectF& defined = cell.cell->rect();
    return QRectF(left + defined.left(), top - from + cell.top, defined.width(), cell.height);
}

} // namespace torvek::reports::layout
