#pragma once

#include "reports/engine/layout/LaidOutBand.h"

namespace torvek::reports::layout {

// A band, or the part of it from `from` to `to` (mm from the band's top) when
// it continues across pages, placed `top` mm below the paper's top edge.
struct PlacedBand {
    LaidOutBand band;
    qreal top;
    qreal from;
    qreal to;

    bool isPart() const { return from > 0 || to < band.height; }
};

struct LaidOutPage {
    std::vector<PlacedBand> bands;
};

} // namespace torvek::reports::layout
