/*
 * Moves the cells of a band down when text above them has grown. Cells with the same top and
 * bottom form a row, which takes the height of its tallest cell; rows are then visited from the
 * top, each pushed down by the rows above that share horizontal room with it.
 */
#include "BandFlow.h"

#include "reports/engine/Cell.h"

#include <algorithm>
#include <cmath>

namespace torvek::reports::layout {

namespace {

constexpr qreal epsilon = 1e-6;

struct FlowRow {
    qreal top;
    qreal bottom;
    std::vector<size_t> members;
    qreal height = 0;
    qreal shift = 0;

    // How far the row outgrew its designed height.
    qreal growth() const { return height - (bottom - top); }
};

bool sameEdge(qreal a, qreal b) {
    return std::fabs(a - b) < 1e-3;
}

bool overlapHorizontally(const FlowRow& upper, const FlowRow& lower,
                         const std::vector<LaidOutCell>& cells) {
    for (size_t a : upper.members) {
        const QRectF& above = cells[a].cell->rect();
        for (size_t b : lower.members) {
            const QRectF& below = cells[b].cell->rect();
            // The tolerance keeps neighbouring columns that merely touch at an edge from counting
            // as overlapping.
            if (above.left() < below.right() - epsilon && below.left() < above.right() - epsilon)
                return true;
        }
    }
    return false;
}

std::vector<FlowRow> rowsOf(const std::vector<LaidOutCell>& cells) {
    std::vector<FlowRow> rows;
    for (size_t index = 0; index < cells.size(); ++index) {
        const QRectF& rect = cells[index].cell->rect();
        auto row = std::find_if(rows.begin(), rows.end(), [&](const FlowRow& candidate) {
            return sameEdge(candidate.top, rect.top()) && sameEdge(candidate.bottom, rect.bottom());
        });
        if (row == rows.end())
            row = rows.insert(rows.end(), FlowRow{rect.top(), rect.bottom(), {}});
        row->members.push_back(index);
        row->height = std::max(row->height, cells[index].height);
    }
    // Sorted by top so that apply() has settled the shift of the rows above before a lower row
    // reads it.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const FlowRow& a, const FlowRow& b) { return a.top < b.top; });
    return rows;
}

} // namespace

void BandFlow::apply(std::vector<LaidOutCell>& cells) {
    std::vector<FlowRow> rows = rowsOf(cells);
    for (size_t current = 0; current < rows.size(); ++current) {
        FlowRow& row = rows[current];
        for (size_t above = 0; above < current; ++above) {
            const FlowRow& upper = rows[above];
            // The largest push wins; pushes are not added up. If a row from 0 to 5 grows to 8, the
            // row from 5 to 10 below it starts at 8. As shift begins at 0, rows never move up.
            if (upper.bottom <= row.top + 1e-3 && overlapHorizontally(upper, row, cells))
                row.shift = std::max(row.shift, upper.shift + upper.growth());
        }
        for (size_t member : row.members) {
            cells[member].top = row.top + row.shift;
            cells[member].height = row.height;
        }
    }
}

} // namespace torvek::reports::layout
