#pragma once

#include "reports/documents/BuiltDocument.h"
#include "reports/documents/DocumentInputs.h"
#include "reports/documents/DocumentOption.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/engine/Row.h"

namespace torvek::fb {
class Transaction;
}

namespace torvek::reports {

// The requisition-waybill (unified form М-11) of one issue document of the
// sender's warehouse: the lines as issued with their quantities, prices and
// amounts and the total, or the same form with those left blank for filling
// in by hand.
class RequisitionWaybill {
public:
    enum class Figures { Printed, Blank };

    static QString refusal() { return QStringLiteral("Нет объектов расхода "); }
    // The sender's warehouse, the document's number and date, the
    // supplementary information.
    static QList<DocumentOption> options();

    // The document's lines from GET_TREB_NAKLADN: period start and end,
    // number, date, part, sender.
    static RowList rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs,
                               Figures figures);
    // The report over rows already read; rows must not be empty.
    static std::unique_ptr<Report> layout(const RowList& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation, Figures figures);
};

} // namespace torvek::reports
