#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/documents/StatementSubject.h"

namespace torvek::reports {

// The supporting statement to journal-order No. 10 for the item
// "materials" of a period and part (landscape A4), printed in two parts of
// 14 amount columns each: the body per balance account, row kind,
// correspondent account and counterparty, the closing balances per account,
// and the movements of the accounts 1091 to 1096. The database prepares the
// cross-tab and its column headings.
class TrbJOrder10 {
public:
    static constexpr int columnsPerPart = 14;

    struct Rows {
        Row headings;
        RowList body;
        RowList closing;
        RowList movements;
    };

    // Part 1 or 2.
    static DocumentForm form(int part);
    // Runs the preparation and reads what it left.
    static Rows rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    static std::unique_ptr<Report> layout(int part, const Rows& rows, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation,
                                          const StatementSubject& subject);
};

} // namespace torvek::reports
