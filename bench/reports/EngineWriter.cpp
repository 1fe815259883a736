/*
 * Describes the statement to the report engine as a page header, a page footer and one section
 * with a single detail band, and leaves the page breaks to the engine. Both entry points go
 * through build, so a PDF and a mere layout start from the same description.
 */
#include "EngineWriter.h"

#include "BenchLines.h"

#include "reports/engine/Report.h"
#include "reports/engine/conventions/ColumnGrid.h"
#include "reports/engine/conventions/PageNumber.h"

namespace torvek::bench {

int EngineWriter::write(const reports::RowList& rows, bool frames, const QString& path) {
    reports::Report report;
    build(report, rows, frames);
    // The page count is read only after writePdf has succeeded; a failed write returns 0.
    return report.writePdf(path) ? report.pageCount() : 0;
}

int EngineWriter::layOut(const reports::RowList& rows, bool frames) {
    reports::Report report;
    build(report, rows, frames);
    // No file is written here, so the pages have to be prepared explicitly before they can be
    // counted.
    report.prepare();
    return report.pageCount();
}

void EngineWriter::build(reports::Report& report, const reports::RowList& rows, bool frames) {
    using namespace reports;
    report.setFont(QStringLiteral("Liberation Sans"), BenchLines::fontSize);
    report.pageHeader().add(QRectF(0, 0, 150, BenchLines::headerHeight), BenchLines::pageHeader());
    report.pageFooter().setHeight(BenchLines::footerHeight);
    PageNumber::addTo(report.pageFooter(), report.contentWidth(), 1);

    const ColumnGrid grid(BenchLines::columnWidths());
    ReportSection& section = report.addSection(rows);
    if (frames)
        grid.addNumberRow(section.columnHeader(), 0);
    Band& line = section.addDetail();
    // This list and the masks run in parallel and leave out the line number, hence the column - 1
    // below. Grid column 4 takes entry 3, KOL_VO with the mask "0.000".
    const QStringList columns{QStringLiteral("KOD_MAT"),  QStringLiteral("NAIM_MAT"),
                              QStringLiteral("NAIM_EDM"), QStringLiteral("KOL_VO"),
                              QStringLiteral("CENA"),     QStringLiteral("SUMMA")};
    const QStringList masks{QString(),
                            QString(),
                            QString(),
                            QStringLiteral("0.000"),
                            QStringLiteral("0.00"),
                            QStringLiteral("0.00")};
    for (int column = 0; column < grid.count(); ++column) {
        CellText text;
        if (column == 0) {
            // The line number is no field of the row, so it is taken from the running count when
            // the cell is rendered.
            text = [](const RenderContext& context) {
                return QString::number(context.runningTotals().count());
            };
        } else if (masks[column - 1].isEmpty()) {
            // An empty mask marks a text column, whose field is printed without number formatting.
            text = text::field(columns[column - 1]);
        } else {
            text = text::number(columns[column - 1], masks[column - 1]);
        }
        Cell& cell = line.add(grid.cell(column, 0, BenchLines::rowHeight), text);
        cell.align((BenchLines::alignsRight(column) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
        if (frames)
            cell.frame();
    }
}

} // namespace torvek::bench
