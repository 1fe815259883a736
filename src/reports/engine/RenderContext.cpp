/*
 * Gives cell texts a read-only view of the running pass. Each totals query resolves its section
 * number, checks it against the pass state and falls back to empty totals when there is no entry.
 */
#include "RenderContext.h"

#include "reports/engine/layout/PassState.h"

namespace torvek::reports {

namespace {

// One shared object, so that the queries can return a reference even when they find nothing.
const Totals& noTotals() {
    static const Totals empty;
    return empty;
}

} // namespace

// State and row are kept as references, so both must outlive the context.
RenderContext::RenderContext(const layout::PassState& state, const Row& row, int section,
                             int groupLevel)
    : state_(state), row_(row), section_(section), groupLevel_(groupLevel) {}

int RenderContext::pageNumber() const {
    return state_.pageNumber;
}

int RenderContext::pageCount() const {
    return state_.pageCount;
}

// A negative own section, as outside any section, reads as 0, so currentSection never resolves to
// a negative index.
int RenderContext::sectionIndex(int section) const {
    if (section == currentSection)
        return section_ < 0 ? 0 : section_;
    return section;
}

const Totals& RenderContext::groupTotals() const {
    const int index = sectionIndex(currentSection);
    if (index >= int(state_.sections.size()))
        return noTotals();
    const auto& groups = state_.sections[index].groups;
    if (groupLevel_ < 0 || groupLevel_ >= int(groups.size()))
        return noTotals();
    return groups[groupLevel_];
}

const Totals& RenderContext::pageTotals(int section) const {
    const int index = sectionIndex(section);
    if (index < 0 || index >= int(state_.sections.size()))
        return noTotals();
    return state_.sections[index].page;
}

const Totals& RenderContext::runningTotals(int section) const {
    const int index = sectionIndex(section);
    if (index < 0 || index >= int(state_.sections.size()))
        return noTotals();
    return state_.sections[index].running;
}

// Until a pass has left its counts here, the list may be too short, and empty totals stand in.
const Totals& RenderContext::finalTotals(int section) const {
    const int index = sectionIndex(section);
    if (index < 0 || index >= int(state_.finalTotals.size()))
        return noTotals();
    return state_.finalTotals[index];
}

} // namespace torvek::reports
