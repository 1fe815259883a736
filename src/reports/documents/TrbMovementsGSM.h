#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"

namespace torvek::reports {

// The fuel and lubricants statement with quantities and amounts of every
// month of the period's year, per warehouse and fuel group (landscape A3),
// the amounts totalled.
class TrbMovementsGSM {
public:
    static DocumentForm form();
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    static std::unique_ptr<Report> layout(const RowList& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation);
};

} // namespace torvek::reports
