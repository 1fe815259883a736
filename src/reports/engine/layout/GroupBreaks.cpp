/*
 * Compares the group keys of neighbouring rows once, up front, and stores one change level per
 * row, from which group ends are then found by scanning forward.
 */
#include "GroupBreaks.h"

namespace torvek::reports::layout {

GroupBreaks::GroupBreaks(const ReportSection& section) : levels_(int(section.groups().size())) {
    const RowList& rows = section.rows();
    changes_.resize(rows.size(), 0);
    if (levels_ == 0)
        return;
    std::vector<QVariant> previous(levels_);
    for (qsizetype row = 0; row < rows.size(); ++row) {
        int change = levels_;
        for (int level = 0; level < levels_; ++level) {
            QVariant key = section.groups()[level].key(rows[row]);
            if (change == levels_ && (row == 0 || key != previous[level]))
                change = level;
            // Stored even after a change was found, since the next row is compared at all levels.
            previous[level] = std::move(key);
        }
        changes_[row] = change;
    }
}

// With two levels and changes 0, 2, 1, 2, 0, the group of level 1 from row 0 ends at 2, that of
// level 0 at 4.
int GroupBreaks::groupEnd(int level, int first) const {
    int end = first + 1;
    while (end < int(changes_.size()) && changes_[end] > level)
        ++end;
    return end;
}

} // namespace torvek::reports::layout
