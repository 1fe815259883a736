#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"

namespace torvek::reports {

// The receipt order (unified form М-4): the lines of one receipt document of
// the receiving warehouse, signed by the user who received them.
class TrbPrihOrder {
public:
    static QString refusal() { return QStringLiteral("Нет объектов прихода "); }

    static DocumentForm form();
    // The document's lines from GET_PRIH_ORDER: period start and end, number,
    // date, receiving warehouse, part.
    static RowList rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    // The report over rows already read; rows must not be empty.
    static std::unique_ptr<Report> layout(const RowList& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation);
};

} // namespace torvek::reports
