#pragma once

#include "reports/documents/DocumentInputs.h"
#include "reports/documents/OrganisationDetails.h"
#include "reports/engine/Report.h"

namespace torvek::fb {
class Transaction;
}

namespace torvek::reports {

// What the two fuel and lubricants statements share: the year's issues of
// the part per warehouse and fuel group, month by month, as the database
// prepares them (GET_MOVEMENT_GSM), on landscape A3 under one title.
class FuelStatement {
public:
    static constexpr int months = 12;

    // The rows ordered by warehouse and group, each with IT_SUMM, the sum of
    // its twelve monthly quantities.
    static RowList rows(fb::Transaction& transaction, const DocumentInputs& inputs);
    // Per group over all warehouses: the monthly quantities and IT_SUMM.
    static RowList groupSums(fb::Transaction& transaction);

    static std::unique_ptr<Report> create(const QString& documentName, const DocumentInputs& inputs,
                                          const OrganisationDetails& organisation);
    // The header "Склад:" with the warehouse's name over each warehouse's rows.
    static void addWarehouseGroup(ReportSection& section, qreal width, qreal pointSize);
    static QString quantity(int month) { return QStringLiteral("KOL_VO%1").arg(month); }
    static QString amount(int month) { return QStringLiteral("SUMMA%1").arg(month); }
    static QString monthName(int month);
};

} // namespace torvek::reports
