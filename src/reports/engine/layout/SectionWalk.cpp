/*
 * Turns a range of rows into a stream of bands for a sink, which may place them or only measure
 * them. At each row it closes the groups that ended, opens the new ones, adds the row to the
 * figures and then prints the details.
 */
#include "SectionWalk.h"

namespace torvek::reports::layout {

SectionWalk::SectionWalk(const ReportSection& section, int sectionIndex, const GroupBreaks& breaks,
                         PassState& state, BandSink& sink)
    : section_(section), sectionIndex_(sectionIndex), breaks_(breaks), state_(state), sink_(sink) {}

void SectionWalk::walk(int first, int end, int outerLevel) {
    const RowList& rows = section_.rows();
    const int levels = breaks_.levels();
    for (int row = first; row < end; ++row) {
        // With three levels and a change at level 1, levels 2 and 1 close, then 1 and 2 open. A
        // change level equal to the number of levels does neither.
        const int change = row == first ? outerLevel : breaks_.changeLevel(row);
        if (row != first) {
            // Runs before the current row is added, so a footer shows the figures and the last row
            // of its own group.
            for (int level = levels - 1; level >= change; --level)
                close(level, row - 1);
        }
        for (int level = change; level < levels; ++level)
            open(level, row);

        const Row& current = rows[row];
        SectionTotals& figures = totals();
        // Added before the details print, so a running figure in a detail includes its own row.
        figures.running.add(current);
        for (Totals& group : figures.groups)
            group.add(current);
        for (const Band& detail : section_.details())
            print(detail, current, -1, Placement::Alone);
        sink_.rowDone(current);
    }
    if (end > first) {
        for (int level = levels - 1; level >= outerLevel; --level)
            close(level, end - 1);
    }
}

void SectionWalk::open(int level, int row) {
    // Cleared before the sink and the header can read the figures of the previous group.
    totals().groups[level].clear();
    sink_.groupOpens(level, row, breaks_.groupEnd(level, row));
    print(section_.groups()[level].header(), section_.rows()[row], level, Placement::WithNext);
}

void SectionWalk::close(int level, int row) {
    print(section_.groups()[level].footer(), section_.rows()[row], level, Placement::Alone);
}

void SectionWalk::print(const Band& band, const Row& row, int groupLevel, Placement placement) {
    if (band.isEmpty())
        return;
    const RenderContext context(state_, row, sectionIndex_, groupLevel);
    if (band.isVisible(context))
        sink_.put(band, context, placement);
}

} // namespace torvek::reports::layout
