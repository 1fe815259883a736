#pragma once

#include "reports/engine/layout/BandSink.h"
#include "reports/engine/layout/GroupBreaks.h"
#include "reports/engine/layout/Paginator.h"

namespace torvek::reports::layout {

// Puts a section's bands onto the pages, keeps groups together that ask for
// it, and counts every row on the page its lines were placed on.
class PlacingSink : public BandSink {
public:
    PlacingSink(const ReportSection& section, int sectionIndex, const GroupBreaks& breaks,
                PassState& state, Paginator& paginator, BandLayouter& layouter);

    void put(const Band& band, const RenderContext& context, Placement placement) override;
    void groupOpens(int level, int first, int end) override;
    void rowDone(const Row& row) override;

private:
    const ReportSection& section_;
    int sectionIndex_;
    const GroupBreaks& breaks_;
    PassState& state_;
    Paginator& paginator_;
    BandLayouter& layouter_;
};

} // namespace torvek::reports::layout
