#pragma once

#include "reports/engine/layout/FontBook.h"
#include "reports/engine/layout/LaidOutPage.h"

namespace torvek::reports {
class Report;
}

namespace torvek::reports::layout {

// A report laid out for painting. The first pass counts the pages and the
// totals; the next pass lays out again with them, and further passes follow
// only while the page count still changes (a text that grew with a figure).
class PreparedDocument {
public:
    explicit PreparedDocument(const Report& report);

    const std::vector<LaidOutPage>& pages() const { return pages_; }

private:
    static constexpr int maximumPasses = 4;

    FontBook fonts_;
    std::vector<LaidOutPage> pages_;
};

} // namespace torvek::reports::layout
