#pragma once

#include "reports/documents/LineStatement.h"

namespace torvek::reports {

// The receipt statement of a warehouse's period: its receipt lines grouped
// by supplier (GET_PRIH_VED_POST), the totals per balance account.
struct TrbVedPrih {
    static const LineStatement::Kind& kind();
    static DocumentForm form() { return LineStatement::form(kind()); }
};

} // namespace torvek::reports
