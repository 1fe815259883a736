/*
 * Repeats the layout, feeding each pass the page count and totals of the one before, until the
 * count holds or the passes run out.
 */
#include "PreparedDocument.h"

#include "reports/engine/layout/LayoutPass.h"

namespace torvek::reports::layout {

PreparedDocument::PreparedDocument(const Report& report) {
    int pageCount = 0;
    std::vector<Totals> finalTotals;
    for (int passes = 1; passes <= maximumPasses; ++passes) {
        LayoutPass pass(report, fonts_);
        pages_ = pass.run(pageCount, finalTotals);
        // Page counts of 9, 10 and 10 settle in the third pass.
        const bool settled = passes > 1 && int(pages_.size()) == pageCount;
        pageCount = int(pages_.size());
        finalTotals = pass.finalTotals();
        if (settled)
            break;
    }
}

} // namespace torvek::reports::layout
