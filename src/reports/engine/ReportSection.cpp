/*
 * Fills a section's band and group lists in printing order; each add method appends to a deque, so
 * references returned earlier stay valid as more are added.
 */
#include "ReportSection.h"

namespace torvek::reports {

ReportSection::ReportSection(RowList rows) : rows_(std::move(rows)) {}

Band& ReportSection::addHeader() {
    return headers_.emplace_back();
}

Group& ReportSection::addGroup(const QString& keyColumn) {
    return groups_.emplace_back(keyColumn);
}

Group& ReportSection::addGroup(Group::Key key) {
    return groups_.emplace_back(std::move(key));
}

Band& ReportSection::addDetail() {
    return details_.emplace_back();
}

Band& ReportSection::addSummary() {
    return summaries_.emplace_back();
}

} // namespace torvek::reports
