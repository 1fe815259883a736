/*
 * Supplies the texts, procedure, column names and number mask that turn the shared LineStatement
 * into a receipt statement by supplier.
 */
#include "reports/documents/TrbVedPrih.h"

namespace torvek::reports {

const LineStatement::Kind& TrbVedPrih::kind() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const LineStatement::Kind receipts{
        QStringLiteral("ved-prih"),
        QStringLiteral("Ведомость прихода"),
        QStringLiteral("GET_PRIH_VED_POST"),
        QStringLiteral("P_POST"),
        QStringLiteral("P_NAIM_POST"),
        QStringLiteral("Ведомость прихода материальных ценностей"),
        QStringLiteral("на склад "),
        QStringLiteral("Поставщик:"),
        QStringLiteral("Итого по поставщику:"),
        QStringLiteral("Итого по приходу"),
        QStringLiteral("0.00")};
    return receipts;
}

} // namespace torvek::reports
