#pragma once

#include "reports/documents/DocumentForm.h"

namespace torvek::reports {

// The requisition-waybill М-11 with the issued quantities, prices, amounts
// and their total.
class TrbTrebNakladn {
public:
    static DocumentForm form();
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
};

} // namespace torvek::reports
