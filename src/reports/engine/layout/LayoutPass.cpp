/*
 * Drives one layout of the report from the title to the finished pages. A PassState carries the
 * given page count and totals into the render contexts, and one layouter and one paginator serve
 * all sections. Each section puts its headers and column header, walks its rows and puts its
 * summaries, after which its running totals are collected for the caller to read once run has
 * returned.
 */
#include "LayoutPass.h"

#include "reports/engine/Report.h"
#include "reports/engine/layout/Paginator.h"
#include "reports/engine/layout/PlacingSink.h"
#include "reports/engine/layout/SectionWalk.h"

namespace torvek::reports::layout {

namespace {

// Puts a band that belongs to no row, hence the empty row and the index -1. Empty bands are
// dropped before their visibility is asked.
void putOnce(Paginator& paginator, const PassState& state, const Band& band, int section,
             Placement placement = Placement::Alone) {
    if (band.isEmpty())
        return;
    const RenderContext context(state, noRow(), section, -1);
    if (band.isVisible(context))
        paginator.put(band, context, placement);
}

} // namespace

LayoutPass::LayoutPass(const Report& report, FontBook& fonts) : report_(report), fonts_(fonts) {}

std::vector<LaidOutPage> LayoutPass::run(int pageCount, const std::vector<Totals>& finalTotals) {
    const auto& sections = report_.sections();
    PassState state;
    state.pageCount = pageCount;
    state.finalTotals = finalTotals;
    state.sections.resize(sections.size());
    // Sized before any band is put, with one entry for each group level of the section.
    for (size_t index = 0; index < sections.size(); ++index)
        state.sections[index].groups.resize(sections[index].groups().size());

    BandLayouter layouter(fonts_, report_.fontFamily(), report_.fontSize());
    Paginator paginator(report_.pageSetup(), report_.pageHeader(), report_.pageFooter(), state,
                        layouter);
    paginator.startDocument();
    // Titles stand outside the sections, so they pass currentSection where section bands pass
    // their index.
    for (const Band& title : report_.titles())
        putOnce(paginator, state, title, RenderContext::currentSection);
    paginator.endTitle();

    finalTotals_.clear();
    for (int index = 0; index < int(sections.size()); ++index) {
        const ReportSection& section = sections[index];
        for (const Band& header : section.headers())
            putOnce(paginator, state, header, index, Placement::WithNext);
        putOnce(paginator, state, section.columnHeader(), index, Placement::RepeatedHeader);

        paginator.setRepeatedHeader(&section.columnHeader(), index);
        const GroupBreaks breaks(section);
        PlacingSink sink(section, index, breaks, state, paginator, layouter);
        SectionWalk(section, index, breaks, state, sink).walk(0, int(section.rows().size()), 0);
        // Withdrawn before the summaries are put, so that the column header is set for repeating
        // only during the walk over the rows.
        paginator.setRepeatedHeader(nullptr, -1);

        for (const Band& summary : section.summaries())
            putOnce(paginator, state, summary, index);
        // Pushed in section order, so the list has one entry per section, matched by index.
        finalTotals_.push_back(state.sections[index].running);
    }
    return paginator.finish();
}

} // namespace torvek::reports::layout
