/*
 * Offers the requisition-waybill as "m11" and leaves options, reading and layout to
 * RequisitionWaybill, which the Printed choice tells to fill in the figures.
 */
#include "reports/documents/TrbTrebNakladn.h"

#include "reports/documents/RequisitionWaybill.h"

namespace torvek::reports {

DocumentForm TrbTrebNakladn::form() {
    return {QStringLiteral("m11"), QStringLiteral("Требование-накладная"),
            RequisitionWaybill::options(), &TrbTrebNakladn::build};
}

BuiltDocument TrbTrebNakladn::build(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return RequisitionWaybill::build(transaction, inputs, RequisitionWaybill::Figures::Printed);
}

} // namespace torvek::reports
