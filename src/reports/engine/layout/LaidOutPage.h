#pragma once

#include "reports/engine/layout/LaidOutBand.h"

#include <QRectF>

namespace torvek::reports::layout {

// A band, or the part of it from `from` to `to` (mm from the band's top) when
// it continues across pages, placed `top` mm below the paper's top edge.
struct PlacedBand {
    LaidOutBand band;
    qreal top;
    qreal from;
    qreal to;

    bool isPart() const { return from > 0 || to < band.height; }
    // Whether any of the cell lies in the part shown here.
    bool shows(const LaidOutCell& cell) const;
    // The cell's box in mm from the paper's top left corner, the band's
    // left edge `left` mm from the paper's.
    QRectF boxOf(const LaidOutCell& cell, qreal left) const;
};

struct LaidOutPage {
    std::vector<PlacedBand> bands;
};

} // namespace torvek::reports::layout
