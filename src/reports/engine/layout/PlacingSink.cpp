/*
 * Passes the bands of a section walk on to the paginator. When a group that keeps together opens,
 * a second walk over its rows only measures it, and the page is broken first if the group fits on
 * an empty page but not here.
 */
#include "PlacingSink.h"

#include "reports/engine/layout/MeasuringSink.h"
#include "reports/engine/layout/SectionWalk.h"

namespace torvek::reports::layout {

PlacingSink::PlacingSink(const ReportSection& section, int sectionIndex, const GroupBreaks& breaks,
                         PassState& state, Paginator& paginator, BandLayouter& layouter)
    : section_(section), sectionIndex_(sectionIndex), breaks_(breaks), state_(state),
      paginator_(paginator), layouter_(layouter) {}

void PlacingSink::put(const Band& band, const RenderContext& context, Placement placement) {
    paginator_.put(band, context, placement);
}

void PlacingSink::groupOpens(int level, int first, int end) {
    if (!section_.groups()[level].keepsTogether() || paginator_.atPageStart())
        return;
    // Measured on a copy of the figures, so the measurement advances nothing.
    PassState scratch = state_;
    MeasuringSink measure(layouter_);
    SectionWalk(section_, sectionIndex_, breaks_, scratch, measure).walk(first, end, level);
    if (paginator_.shouldBreakBefore(measure.height()))
        paginator_.breakPage();
}

// Called after the row's details are placed, so a page break among them has already cleared the
// old page's totals.
void PlacingSink::rowDone(const Row& row) {
    state_.sections[sectionIndex_].page.add(row);
}

} // namespace torvek::reports::layout
