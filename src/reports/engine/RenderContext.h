#pragma once

#include "reports/engine/Row.h"
#include "reports/engine/Totals.h"

namespace torvek::reports {

namespace layout {
struct PassState;
}

// What a band's text is computed from: the current row, the page, and the
// counts and sums so far. Texts are computed again in every pass; in the last
// one pageCount() and finalTotals() hold the figures of the finished document.
//
// Section numbers count from 0 in the order the sections were added; without
// one a band of a section reads its own section, and the title, page header
// and page footer read the first.
class RenderContext {
public:
    static constexpr int currentSection = -1;

    RenderContext(const layout::PassState& state, const Row& row, int section, int groupLevel);

    // The row being printed: a detail line's own row, the first row of a
    // group for its header, the last for its footer; empty elsewhere.
    const Row& row() const { return row_; }
    QVariant value(const QString& column) const { return row_.value(column); }

    int pageNumber() const;
    int pageCount() const;

    // The group whose header or footer is being printed (its rows so far).
    const Totals& groupTotals() const;
    // Rows placed on the current page before this band.
    const Totals& pageTotals(int section = currentSection) const;
    // Rows laid out so far, including the current one.
    const Totals& runningTotals(int section = currentSection) const;
    // All rows of the section, as the previous pass counted them.
    const Totals& finalTotals(int section = currentSection) const;

private:
    int sectionIndex(int section) const;

    const layout::PassState& state_;
    const Row& row_;
    int section_;
    int groupLevel_;
};

} // namespace torvek::reports
