/*
 * Supplies the common parts of the fuel statements: the rows with their year totals, the sums per
 * group, the titled report and the warehouse header. rows() calls the procedure and then reads
 * TMP_MOV_GSM; groupSums() reads the same table without calling it, so it relies on an earlier
 * rows() call. create() returns a report with title and page numbers, to which the caller adds the
 * sections.
 */
#include "reports/documents/FuelStatement.h"

#include "reports/documents/DocumentPaper.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/StatementTitle.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/MonthNames.h"
#include "reports/engine/conventions/OrganisationLine.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

// Works on its own copy of the rows and needs the columns KOL_VO1 to KOL_VO12 in each. With 10 in
// January, 5.5 in March and 0 elsewhere, IT_SUMM is 15.5.
RowList withYearTotals(RowList rows) {
    for (Row& row : rows) {
        double total = 0;
        for (int month = 1; month <= FuelStatement::months; ++month)
            total += row.value(FuelStatement::quantity(month)).toDouble();
        row.insert(QStringLiteral("IT_SUMM"), total);
    }
    return rows;
}

} // namespace

RowList FuelStatement::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    // The returned rows are dropped: the statement takes its data from the table below, in the
    // order it needs. Only the year of the period is passed on.
    ProcedureRows::read(transaction, QStringLiteral("GET_MOVEMENT_GSM"),
                        {inputs.periodStart.year(), inputs.partCode});
    return withYearTotals(ProcedureRows::select(
        transaction, QStringLiteral("SELECT * FROM TMP_MOV_GSM ORDER BY NAIM_SKLAD, NAIM_KG")));
}

RowList FuelStatement::groupSums(fb::Transaction& transaction) {
    // Gives "SUM(KOL_VO1) AS KOL_VO1" and so on up to 12. The sums keep the column names because
    // withYearTotals looks the months up by them.
    QStringList sums;
    for (int month = 1; month <= months; ++month)
        sums << QStringLiteral("SUM(%1) AS %1").arg(quantity(month));
    return withYearTotals(
        ProcedureRows::select(transaction, QStringLiteral("SELECT NAIM_KG, %1 FROM TMP_MOV_GSM "
                                                          "GROUP BY NAIM_KG ORDER BY NAIM_KG")
                                               .arg(sums.join(QStringLiteral(", ")))));
}

std::unique_ptr<Report> FuelStatement::create(const QString& documentName,
                                              const DocumentInputs& inputs,
                                              const OrganisationDetails& organisation) {
    auto report = DocumentPaper::create(documentName, QPageSize::A3, QPageLayout::Landscape);
    Band& title = report->addTitle();
    title.setHeight(
        StatementTitle{{QStringLiteral("Ведомость расхода ГСМ"),
                        QStringLiteral("за ") + QString::number(inputs.periodStart.year()) +
                            QStringLiteral("-й год")},
                       {OrganisationLine::text(organisation.unitName)},
                       QString()}
            .addTo(title, report->contentWidth()) +
        2);
    LandscapeForm::numberPages(*report);
    return report;
}

void FuelStatement::addWarehouseGroup(ReportSection& section, qreal width, qreal pointSize) {
    // rows() sorts by NAIM_SKLAD first, which keeps a warehouse's rows together under one header.
    Band& header = section.addGroup(QStringLiteral("NAIM_SKLAD")).header();
    header
        .add(QRectF(0, 0, width, TextMetrics::cellHeight(1, PrintStyle::family(), pointSize)),
             [](const RenderContext& context) {
                 return QStringLiteral("Склад: ") +
                        context.value(QStringLiteral("NAIM_SKLAD")).toString().trimmed();
             })
        .font(PrintStyle::family(), pointSize)
        .bold();
}

QString FuelStatement::monthName(int month) {
    return MonthNames::nominativeLowerCase(month);
}

} // namespace torvek::reports
