#pragma once

#include "reports/documents/LineStatement.h"

namespace torvek::reports {

// The issue statement of a warehouse's period: its issue lines grouped
// by recipient (GET_RASH_VED_POL), the totals per balance account.
struct TrbVedRash {
    static const LineStatement::Kind& kind();
    static DocumentForm form() { return LineStatement::form(kind()); }
};

} // namespace torvek::reports
