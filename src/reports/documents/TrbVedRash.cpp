#include "reports/documents/TrbVedRash.h"

namespace torvek::reports {

// The account totals print with no digit before the point under one ruble.
const LineStatement::Kind& TrbVedRash::kind() {
    static const LineStatement::Kind issues{
        QStringLiteral("ved-rash"),
        QStringLiteral("Ведомость расхода"),
        QStringLiteral("GET_RASH_VED_POL"),
        QStringLiteral("P_POL"),
        QStringLiteral("P_NAIM_POL"),
        QStringLiteral("Ведомость расхода материальных ценностей"),
        QStringLiteral("со склада "),
        QStringLiteral("Получатель:"),
        QStringLiteral("Итого по получателю:"),
        QStringLiteral("Итого по расходу"),
        QStringLiteral("#.00")};
    return issues;
}

} // namespace torvek::reports
