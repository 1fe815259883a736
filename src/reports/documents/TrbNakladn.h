#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"

namespace torvek::reports {

// The waybill for the issue of materials to another organisation (unified
// form М-15): the lines of one issue document of the sender's warehouse,
// with the recipient and the supplementary information in its title.
class TrbNakladn {
public:
    static QString refusal() { return QStringLiteral("Нет объектов расхода "); }

    static DocumentForm form();
    // The document's lines from GET_RASH_NAKLADN: period start and end,
    // number, date, part, sender.
    static RowList rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    // The report over rows already read; rows must not be empty.
    static std::unique_ptr<Report> layout(const RowList& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation);
};

} // namespace torvek::reports
