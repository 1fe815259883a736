/*
 * Finds the last day of the period's month: 29.02.2024 for any day of February 2024.
 */
#include "reports/documents/DocumentInputs.h"

namespace torvek::reports {

QDate DocumentInputs::periodEnd() const {
    if (!periodStart.isValid())
        return {};
    return QDate(periodStart.year(), periodStart.month(), periodStart.daysInMonth());
}

} // namespace torvek::reports
