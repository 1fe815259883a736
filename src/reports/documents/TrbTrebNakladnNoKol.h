#pragma once

#include "reports/documents/DocumentForm.h"

namespace torvek::reports {

// The requisition-waybill М-11 without the issued quantities, prices and
// amounts, for filling in by hand. It reads the lines of the same document
// as the full form: period, number, date, part and sender.
class TrbTrebNakladnNoKol {
public:
    static DocumentForm form();
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
};

} // namespace torvek::reports
