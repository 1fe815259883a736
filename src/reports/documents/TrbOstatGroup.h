#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/documents/StatementSubject.h"

namespace torvek::reports {

// What a warehouse held of one material group when the period began
// (GET_OSTAT_GROUP), portrait A4; refused when it held nothing of it.
class TrbOstatGroup {
public:
    static QString refusal() { return QStringLiteral("Нет данных для печати "); }

    static DocumentForm form();
    static RowList rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    static std::unique_ptr<Report> layout(const RowList& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation,
                                          const StatementSubject& subject);
};

} // namespace torvek::reports
