#pragma once

#include "reports/engine/Totals.h"
#include "reports/engine/layout/FontBook.h"
#include "reports/engine/layout/LaidOutPage.h"

namespace torvek::reports {
class Report;
}

namespace torvek::reports::layout {

// One pass over the whole report: title, sections, pages.
class LayoutPass {
public:
    LayoutPass(const Report& report, FontBook& fonts);

    // The page count and final totals are those of the pass before.
    std::vector<LaidOutPage> run(int pageCount, const std::vector<Totals>& finalTotals);
    const std::vector<Totals>& finalTotals() const { return finalTotals_; }

private:
    const Report& report_;
    FontBook& fonts_;
    std::vector<Totals> finalTotals_;
};

} // namespace torvek::reports::layout
