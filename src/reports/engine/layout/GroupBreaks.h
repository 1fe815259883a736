#pragma once

#include "reports/engine/ReportSection.h"

#include <vector>

namespace torvek::reports::layout {

// Where a section's groups change: for every row the outermost group level
// whose key differs from the row before (the number of levels when none
// does; 0 for the first row).
class GroupBreaks {
public:
    explicit GroupBreaks(const ReportSection& section);

    int levels() const { return levels_; }
    int changeLevel(int row) const { return changes_[row]; }
    // The row after the last one of the group of `level` that starts at `first`.
    int groupEnd(int level, int first) const;

private:
    int levels_;
    std::vector<int> changes_;
};

} // namespace torvek::reports::layout
