/*
 * Prints monthly fuel quantities twice: first per warehouse, then summed over all warehouses.
 * build reads two row lists, and layout gives them a section apiece over one shared grid, so the
 * columns of both parts line up. addQuantities fills the detail band of both sections, which means
 * both queries must return the same field names. The signature goes on the second section, since
 * it closes the document.
 */
#include "reports/documents/TrbMovementsGSM_No_Sum.h"

#include "reports/documents/FuelStatement.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 7;

// Month columns take indexes 1 to months and the year's total follows at months + 1. With twelve
// months the widths are 80 + 12 * 25 + 20 = 400.
TableCaptions litreCaptions() {
    QList<TableColumn> columns{{QStringLiteral("Наименование"), 80}};
    for (int month = 1; month <= FuelStatement::months; ++month)
        columns << TableColumn(FuelStatement::monthName(month), 25, QStringLiteral("Кол-во, л"));
    columns << TableColumn(QStringLiteral("Всего"), 20);
    return TableCaptions(columns);
}

void addQuantities(Band& band, const ColumnGrid& grid) {
    TableLine line(band, grid, 0, valueSize);
    line.add(0, text::trimmed(QStringLiteral("NAIM_KG")), Qt::AlignLeft).wrap();
    for (int month = 1; month <= FuelStatement::months; ++month)
        line.add(month, text::number(FuelStatement::quantity(month), QStringLiteral("0.00")),
                 Qt::AlignRight);
    // The year's total is read from IT_SUMM as the query returns it; it is not added up here from
    // the month cells.
    line.add(FuelStatement::months + 1,
             text::number(QStringLiteral("IT_SUMM"), QStringLiteral("0.00")), Qt::AlignRight);
}

} // namespace

DocumentForm TrbMovementsGSM_No_Sum::form() {
    return {QStringLiteral("gsm-no-sum"),
            QStringLiteral("Ведомость расхода ГСМ без суммы"),
            {},
            &TrbMovementsGSM_No_Sum::build};
}

BuiltDocument TrbMovementsGSM_No_Sum::build(fb::Transaction& transaction,
                                            const DocumentInputs& inputs) {
    // Holding the rows in a local fixes the order of the two reads, as arguments of one call may
    // be evaluated in any order. groupSums gets the transaction but no inputs.
    const RowList rows = FuelStatement::rows(transaction, inputs);
    return {layout(rows, FuelStatement::groupSums(transaction), inputs,
                   OrganisationDetails::read(transaction)),
            QString()};
}

std::unique_ptr<Report> TrbMovementsGSM_No_Sum::layout(const RowList& rows,
                                                       const RowList& groupSums,
                                                       const DocumentInputs& inputs,
                                                       const OrganisationDetails& organisation) {
    auto report = FuelStatement::create(QStringLiteral("Ведомость расхода ГСМ без суммы"), inputs,
                                        organisation);
    const TableCaptions captions = litreCaptions();
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report->addSection(rows);
    captions.addTo(table.addHeader(), 0, PrintStyle::smallSize);
    FuelStatement::addWarehouseGroup(table, grid.totalWidth(), valueSize);
    addQuantities(table.addDetail(), grid);

    ReportSection& all = report->addSection(groupSums);
    Band& heading = all.addHeader();
    // The temporary TableLine serves to measure a line's height; the 3 leaves a gap above the
    // heading.
    heading
        .add(QRectF(0, 3, grid.totalWidth(), TableLine(heading, grid, 0, valueSize).height()),
             QStringLiteral("Итого по всем:"))
        .font(PrintStyle::family(), valueSize)
        .bold();
    addQuantities(all.addDetail(), grid);
    SignatureBlock::addSummary(all, {{QString(), inputs.userPosition, inputs.userName}});
    return report;
}

} // namespace torvek::reports
