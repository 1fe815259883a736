/*
 * Builds the fuel statement by binding table columns to the fields of rows that FuelStatement
 * reads. form() hands out build as a function pointer; build reads the rows and the organisation
 * details in one transaction, and layout, which gets no transaction, turns them into a report. The
 * caption grid made early in layout positions the detail and total cells, so the column indexes
 * there must follow the order of columns in fuelCaptions().
 */
#include "reports/documents/TrbMovementsGSM.h"

#include "reports/documents/ColumnSum.h"
#include "reports/documents/FuelStatement.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 6.5;

// Column 0 is the name; a month then adds a quantity and an amount column under its shared month
// caption. With twelve months the widths come to 64 + 12 * (13 + 15) = 400.
TableCaptions fuelCaptions() {
    QList<TableColumn> columns{{QStringLiteral("Наименование"), 64}};
    for (int month = 1; month <= FuelStatement::months; ++month) {
        columns << TableColumn(QStringLiteral("Кол-во"), 13, FuelStatement::monthName(month))
                << TableColumn(QStringLiteral("Сумма,\nруб. коп."), 15,
                               FuelStatement::monthName(month));
    }
    return TableCaptions(columns);
}

} // namespace

DocumentForm TrbMovementsGSM::form() {
    return {QStringLiteral("gsm"),
            QStringLiteral("Ведомость расхода &ГСМ"),
            {},
            &TrbMovementsGSM::build};
}

BuiltDocument TrbMovementsGSM::build(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return {layout(FuelStatement::rows(transaction, inputs), inputs,
                   OrganisationDetails::read(transaction)),
            QString()};
}

std::unique_ptr<Report> TrbMovementsGSM::layout(const RowList& rows, const DocumentInputs& inputs,
                                                const OrganisationDetails& organisation) {
    auto report =
        FuelStatement::create(QStringLiteral("Ведомость расхода ГСМ"), inputs, organisation);
    const TableCaptions captions = fuelCaptions();
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report->addSection(rows);
    captions.addTableHead(table, 0);
    FuelStatement::addWarehouseGroup(table, grid.totalWidth(), valueSize);

    TableLine line(table.addDetail(), grid, 0, valueSize);
    line.add(0, text::trimmed(QStringLiteral("NAIM_KG")), Qt::AlignLeft).wrap();
    // A month fills columns 2 * month - 1 and 2 * month: month 1 takes 1 and 2, month 12 takes 23
    // and 24.
    for (int month = 1; month <= FuelStatement::months; ++month) {
        line.add(2 * month - 1, text::number(FuelStatement::quantity(month), QStringLiteral("0")),
                 Qt::AlignRight);
        line.add(2 * month, text::number(FuelStatement::amount(month), QStringLiteral("0.00")),
                 Qt::AlignRight);
    }

    Band& summary = table.addSummary();
    TableLine totals(summary, grid, 0, valueSize);
    totals.add(0, text::fixed(QStringLiteral("Итого:")), Qt::AlignLeft).bold();
    // Totals stand under the amounts alone, in the even columns, and sum the same fields that the
    // detail cells print.
    for (int month = 1; month <= FuelStatement::months; ++month)
        totals
            .add(2 * month,
                 ColumnSum::running(FuelStatement::amount(month), QStringLiteral("0.00")),
                 Qt::AlignRight)
            .bold();
    SignatureBlock::addSummary(table, {{QString(), inputs.userPosition, inputs.userName}});
    return report;
}

} // namespace torvek::reports
