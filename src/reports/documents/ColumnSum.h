#pragma once

#include "reports/engine/CellText.h"

namespace torvek::reports {

// The sum of a numeric column through a number mask: over the group being
// closed, or over the section's rows so far (all of them in its summary).
struct ColumnSum {
    static CellText group(const QString& column, const QString& mask);
    static CellText running(const QString& column, const QString& mask);
};

} // namespace torvek::reports
