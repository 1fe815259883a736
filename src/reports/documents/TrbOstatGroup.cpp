/*
 * Lists the stock of one material group as a flat table with a closing total. build reads the rows
 * first and hands ofLines a refusal text and a callable that makes the report. When that callable
 * runs, it reads the organisation and the names for the title, then layout builds the title, page
 * numbers, table and signature. The captions are created before the cells because their grid gives
 * the cells their positions.
 */
#include "reports/documents/TrbOstatGroup.h"

#include "reports/documents/ColumnSum.h"
#include "reports/documents/DocumentPaper.h"
#include "reports/documents/LandscapeForm.h"
#include "reports/documents/ProcedureRows.h"
#include "reports/documents/SignatureBlock.h"
#include "reports/documents/StatementTitle.h"
#include "reports/documents/TableCaptions.h"
#include "reports/documents/TableLine.h"
#include "reports/engine/conventions/MonthNames.h"
#include "reports/engine/conventions/OrganisationLine.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal valueSize = 7;

} // namespace

DocumentForm TrbOstatGroup::form() {
    return {
        QStringLiteral("ostat-group"),
        QStringLiteral("Остатки по &группе материалов"),
        {DocumentOption::warehouse(QStringLiteral("код склада")), DocumentOption::materialGroup()},
        &TrbOstatGroup::build};
}

// The five values are bound to the question marks by position. Sorting by KOD_MAT gives the list a
// fixed order, which a selection without ORDER BY does not promise.
RowList TrbOstatGroup::rows(fb::Transaction& transaction, const DocumentInputs& inputs) {
    return ProcedureRows::select(
        transaction,
        QStringLiteral("SELECT * FROM GET_OSTAT_GROUP(?, ?, ?, ?, ?) ORDER BY KOD_MAT"),
        {inputs.periodStart, inputs.periodEnd(), inputs.warehouse, inputs.materialGroup,
         inputs.partCode});
}

BuiltDocument TrbOstatGroup::build(fb::Transaction& transaction, const DocumentInputs& inputs) {
    const RowList lines = rows(transaction, inputs);
    // The organisation and subject are read inside the lambda, so those queries run only if
    // ofLines calls it. It captures by reference, so it has to be called before build returns.
    return BuiltDocument::ofLines(lines, refusal(), [&] {
        return layout(lines, inputs, OrganisationDetails::read(transaction),
                      StatementSubject::read(transaction, inputs));
    });
}

std::unique_ptr<Report> TrbOstatGroup::layout(const RowList& rows, const DocumentInputs& inputs,
                                              const OrganisationDetails& organisation,
                                              const StatementSubject& subject) {
    // This report is portrait, so the paper is created through DocumentPaper; LandscapeForm is
    // used further down just for the page numbers.
    auto report = DocumentPaper::create(QStringLiteral("Ведомость остатков группы материалов"),
                                        QPageSize::A4, QPageLayout::Portrait);
    const QDate start = inputs.periodStart;
    Band& title = report->addTitle();
    // The date line names the 1st of the start date's month whatever its day: a period starting on
    // 15 March 2024 prints "1 марта 2024 г.". The height returned by addTo gets 2 more as a gap
    // before the table.
    title.setHeight(
        StatementTitle{{QStringLiteral("Ведомость остатков группы материалов на складе"),
                        QStringLiteral("по состоянию на 1 ") + MonthNames::genitive(start.month()) +
                            u' ' + QString::number(start.year()) + QStringLiteral(" г."),
                        QStringLiteral("Группа: ") + subject.groupName},
                       {OrganisationLine::text(organisation.unitName),
                        QStringLiteral("Склад: ") + subject.warehouseName + QStringLiteral(" (") +
                            inputs.warehouse + u')'},
                       StatementTitle::part(subject.partName)}
            .addTo(title, report->contentWidth()) +
        2);
    LandscapeForm::numberPages(*report);

    // The widths add up to 190, which leaves 20 of the 210 mm of a portrait A4 sheet. The first
    // column has no caption and holds the material code.
    const TableCaptions captions({{QString(), 20},
                                  {QStringLiteral("Наименование"), 80},
                                  {QStringLiteral("Един.\nизмер."), 15},
                                  {QStringLiteral("Цена,\nруб. коп."), 25},
                                  {QStringLiteral("Кол-во"), 25},
                                  {QStringLiteral("Сумма,\nруб. коп."), 25}});
    const ColumnGrid& grid = captions.grid();
    ReportSection& table = report->addSection(rows);
    captions.addTableHead(table, 0);
    TableLine line(table.addDetail(), grid, 0, valueSize);
    line.add(0, text::trimmed(QStringLiteral("KOD_MAT")));
    line.add(1, text::trimmed(QStringLiteral("NAIM_MAT")), Qt::AlignLeft).wrap();
    line.add(2, text::trimmed(QStringLiteral("NAIM_EDM")));
    line.add(3, text::number(QStringLiteral("CENA"), QStringLiteral("0.000")), Qt::AlignRight);
    line.add(4, text::number(QStringLiteral("KOL_VO"), QStringLiteral("0.000")), Qt::AlignRight);
    line.add(5, text::number(QStringLiteral("SUMMA"), QStringLiteral("0.00")), Qt::AlignRight);

    Band& summary = table.addSummary();
    TableLine totals(summary, grid, 0, valueSize);
    // The label covers columns 0 to 3 as one cell, so the price column gets no total and the sums
    // start at column 4.
    summary.add(grid.span(0, 3, 0, totals.height()), QStringLiteral("Итого:"))
        .font(PrintStyle::family(), valueSize)
        .bold();
    // The quantities of a group's materials are added whatever their units,
    // and printed with two decimals.
    totals
        .add(4, ColumnSum::running(QStringLiteral("KOL_VO"), QStringLiteral("0.00")),
             Qt::AlignRight)
        .bold();
    // Adds up the SUMMA fields of the rows; quantity and price are not multiplied again here.
    totals
        .add(5, ColumnSum::running(QStringLiteral("SUMMA"), QStringLiteral("0.00")), Qt::AlignRight)
        .bold();
    SignatureBlock::addSummary(table, {{QString(), inputs.userPosition, inputs.userName}});
    return report;
}

} // namespace torvek::reports
