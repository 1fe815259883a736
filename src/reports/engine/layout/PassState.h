#pragma once

#include "reports/engine/Totals.h"

#include <vector>

namespace torvek::reports::layout {

// The row of the bands that print for no row: titles, page headers and
// footers, section headers and summaries.
const Row& noRow();

// The running figures of one section during a pass: every row laid out so
// far, the rows on the current page, and one entry per open group level.
struct SectionTotals {
    Totals running;
    Totals page;
    std::vector<Totals> groups;
};

// What the text of a band may read while a pass lays the document out. The
// page count and the final totals are those the pass before found, so a band
// printed early can show what is known only at the end.
struct PassState {
    int pageNumber = 1;
    int pageCount = 0;
    std::vector<SectionTotals> sections;
    std::vector<Totals> finalTotals;

    void clearPageTotals() {
        for (SectionTotals& section : sections)
            section.page.clear();
    }
};

} // namespace torvek::reports::layout
