#pragma once

#include "CellRef.h"

namespace torvek::xlsx {

// Rows added to a sheet right after a band of template rows (the band is
// repeated once per record): rows below the band move down, and a reference
// that reaches from above or within the band down to its last row or beyond
// grows with it, so that a total under the band still sums the whole table.
struct RowInsertion {
    int bandFirst = 0;
    int bandLast = 0;
    int added = 0;

    int row(int row) const { return row > bandLast ? row + added : row; }
    bool inBand(const AreaRef& area) const {
        return area.first.row >= bandFirst && area.last.row <= bandLast && area.first.row > 0;
    }
    // A cell moves when it lies below the band; an area's last row also
    // moves when it is the band's last row, which makes the area grow. A
    // reference inside the band stays for a formula of the band itself,
    // which is copied with each record instead.
    AreaRef area(AreaRef area, bool fromBand = false) const {
        if (added == 0 || area.first.row == 0 || (fromBand && inBand(area)))
            return area;
        if (area.single) {
            area.first.row = area.last.row = row(area.first.row);
            return area;
        }
        if (area.first.row > bandLast)
            area.first.row += added;
        if (area.last.row >= bandLast)
            area.last.row += added;
        return area;
    }
    // For what applies to cells (formatting rules, validations, the used
    // area): cells of the band stand for every copy of it.
    AreaRef covering(AreaRef area) const {
        if (added > 0 && inBand(area)) {
            area.single = false;
            area.last.row += added;
            return area;
        }
        return this->area(area);
    }
};

} // namespace torvek::xlsx
