#pragma once

#include "reports/engine/Band.h"
#include "reports/engine/layout/Placement.h"

namespace torvek::reports::layout {

// Where a walk over a section's rows sends the bands it prints: onto pages,
// or into a measurement.
class BandSink {
public:
    virtual ~BandSink() = default;

    virtual void put(const Band& band, const RenderContext& context, Placement placement) = 0;
    // A group of the rows first to end (exclusive) opens, before its header.
    virtual void groupOpens(int level, int first, int end) {}
    // The row's detail bands are placed.
    virtual void rowDone(const Row& row) {}
};

} // namespace torvek::reports::layout
