#pragma once

#include "reports/documents/DocumentForm.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/documents/StatementSubject.h"

namespace torvek::reports {

// The receipt and the issue statement of a warehouse's period (portrait
// A4): its lines grouped by the counterparty, a total per group and over
// all, the signatory, and the totals per balance account.
class LineStatement {
public:
    struct Kind {
        QString name;
        QString caption;
        QString procedure;
        QString groupCode; // the column the lines are grouped on
        QString groupName; // the counterparty's name
        QString title; // "Ведомость прихода материальных ценностей"
        QString warehouseWord;   // "на склад "
        QString groupHeader;     // "Поставщик:"
        QString groupFooter;     // "Итого по поставщику:"
        QString accountsHeading; // "Итого по приходу"
        QString accountMask;     // the account totals' number mask
    };

    static DocumentForm form(const Kind& kind);
    // The statement's lines: period start and end, warehouse, part.
    static RowList rows(fb::Transaction& transaction, const Kind& kind,
                        const DocumentInputs& inputs);
    // The sums of the lines' amounts per balance account (P_BLS, P_SUMMA).
    static RowList accounts(fb::Transaction& transaction, const Kind& kind,
                            const DocumentInputs& inputs);
    // Printed even without lines: titles, captions and zero totals.
    static BuiltDocument build(fb::Transaction& transaction, const Kind& kind,
                               const DocumentInputs& inputs);
    static std::unique_ptr<Report> layout(const Kind& kind, const RowList& rows,
                                          const RowList& accounts, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation,
                                          const StatementSubject& subject);
};

} // namespace torvek::reports
