#pragma once

#include "reports/engine/Group.h"

namespace torvek::reports {

// One table of a document with its rows: headers printed once before the
// lines, a column header printed before the lines and again at the top of
// every page the lines continue on, the groups (outermost first), the detail
// bands printed for every row, and the summaries printed once after the lines.
class ReportSection {
public:
    explicit ReportSection(RowList rows = {});

    void setRows(RowList rows) { rows_ = std::move(rows); }
    const RowList& rows() const { return rows_; }

    Band& addHeader();
    Band& columnHeader() { return columnHeader_; }
    Group& addGroup(const QString& keyColumn);
    Group& addGroup(Group::Key key);
    // Every detail band prints for every row it is visible for, in order.
    Band& addDetail();
    Band& addSummary();

    const std::deque<Band>& headers() const { return headers_; }
    const Band& columnHeader() const { return columnHeader_; }
    const std::deque<Group>& groups() const { return groups_; }
    const std::deque<Band>& details() const { return details_; }
    const std::deque<Band>& summaries() const { return summaries_; }

private:
    RowList rows_;
    std::deque<Band> headers_;
    Band columnHeader_;
    std::deque<Group> groups_;
    std::deque<Band> details_;
    std::deque<Band> summaries_;
};

} // namespace torvek::reports
