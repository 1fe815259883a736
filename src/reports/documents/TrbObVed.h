#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/documents/StatementSubject.h"

namespace torvek::reports {

// The turnover statement of a warehouse's period (landscape A4): per balance
// account and material the opening balance, every receipt and issue line
// and the closing balance (GET_OB_VED_OSTAT), then the receipts and the
// issues per correspondent account (GET_OB_VED_SUM_PR, GET_OB_VED_SUM_RAS).
class TrbObVed {
public:
    struct Rows {
        RowList turnover;
        RowList receipts;
        RowList issues;
    };

    static DocumentForm form();
    static Rows rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    static BuiltDocument build(fb::Transaction& transaction, const DocumentInputs& inputs);
    static std::unique_ptr<Report> layout(const Rows& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation,
                                          const StatementSubject& subject);
};

} // namespace torvek::reports
