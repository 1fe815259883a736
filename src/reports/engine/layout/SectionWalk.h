#pragma once

#include "reports/engine/layout/BandSink.h"
#include "reports/engine/layout/GroupBreaks.h"
#include "reports/engine/layout/PassState.h"

namespace torvek::reports::layout {

// Goes through a section's rows in order: opens and closes the groups,
// advances the counts and sums, and sends every visible band to the sink.
class SectionWalk {
public:
    SectionWalk(const ReportSection& section, int sectionIndex, const GroupBreaks& breaks,
                PassState& state, BandSink& sink);

    // The rows first to end (exclusive); the groups from `outerLevel` inward
    // open at the first row and close after the last.
    void walk(int first, int end, int outerLevel);

private:
    void open(int level, int row);
    void close(int level, int row);
    void print(const Band& band, const Row& row, int groupLevel, Placement placement);
    SectionTotals& totals() { return state_.sections[sectionIndex_]; }

    const ReportSection& section_;
    int sectionIndex_;
    const GroupBreaks& breaks_;
    PassState& state_;
    BandSink& sink_;
};

} // namespace torvek::reports::layout
