#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"

namespace torvek::reports {

// The fuel and lubricants statement in litres only (landscape A3): every
// month's quantity and the year's per warehouse and fuel group, then per
// group over all warehouses.
class TrbMovementsGSM_No_Sum {
public:
    static DocumentForm form();
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    static std::unique_ptr<Report> layout(const RowList& rows, const RowList& groupSums,
                                          const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation);
};

} // namespace torvek::reports
