/*
 * Offers the requisition-waybill as "m11-blank"; it shares its options and build with the full
 * form, and the Blank choice passed to RequisitionWaybill is what sets the two apart.
 */
#include "reports/documents/TrbTrebNakladnNoKol.h"

#include "reports/documents/RequisitionWaybill.h"

namespace torvek::reports {

DocumentForm TrbTrebNakladnNoKol::form() {
    return {QStringLiteral("m11-blank"), QStringLiteral("Требование-накладная без кол-ва"),
            RequisitionWaybill::options(), &TrbTrebNakladnNoKol::build};
}

BuiltDocument TrbTrebNakladnNoKol::build(fb::Transaction& transaction,
                                         const DocumentInputs& inputs) {
    return RequisitionWaybill::build(transaction, inputs, RequisitionWaybill::Figures::Blank);
}

} // namespace torvek::reports
