#pragma once

#include "reports/engine/layout/LaidOutBand.h"

namespace torvek::reports::layout {

// Moves a band's cells when some of them grew: the cells of one row (the
// same top and bottom as defined) take the height of the tallest, and a row
// moves down as far as the rows above it that it lies under (overlapping
// them from left to right) pushed their bottoms down.
class BandFlow {
public:
    // Each cell's height is what it needs (at least its defined height); its
    // top and height come out as it prints.
    static void apply(std::vector<LaidOutCell>& cells);
};

} // namespace torvek::reports::layout
