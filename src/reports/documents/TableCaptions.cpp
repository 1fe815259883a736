/*
 * Draws a table's caption cells over the same grid that places its lines, so both stay aligned. A
 * first pass over the columns finds the heights, a second one draws the cells, joining neighbours
 * with equal headings.
 */
#include "reports/documents/TableCaptions.h"

#include "reports/engine/Band.h"
#include "reports/engine/ReportSection.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

#include <algorithm>

namespace torvek::reports {

namespace {

QList<qreal> widthsOf(const QList<TableColumn>& columns) {
    QList<qreal> widths;
    for (const TableColumn& column : columns)
        widths << column.width;
    return widths;
}

} // namespace

// The grid is computed from columns_, not from the parameter, which has been moved from by then.
// This relies on columns_ being declared before grid_.
TableCaptions::TableCaptions(QList<TableColumn> columns, qreal left)
    : columns_(std::move(columns)), grid_(widthsOf(columns_), left) {}

int TableCaptions::lineCount(const QString& text) {
    return int(text.count(QLatin1Char('\n'))) + 1;
}

qreal TableCaptions::addTo(Band& band, qreal top, qreal pointSize) const {
    const QString family = PrintStyle::family();
    int headingLines = 0;
    int headedLines = 0;
    int wholeLines = 0;
    for (const TableColumn& column : columns_) {
        if (column.heading.isEmpty()) {
            wholeLines = std::max(wholeLines, lineCount(column.caption));
        } else {
            headingLines = std::max(headingLines, lineCount(column.heading));
            headedLines = std::max(headedLines, lineCount(column.caption));
        }
    }
    const qreal headingHeight =
        headingLines ? TextMetrics::cellHeight(headingLines, family, pointSize) : 0;
    // The taller of two stacks wins, so all cells end at one bottom. With one-line headings over
    // two-line captions beside an unheaded four-line caption, it is the greater of a one-line plus
    // a two-line cell and a four-line cell.
    const qreal height = std::max(
        headingHeight + (headedLines ? TextMetrics::cellHeight(headedLines, family, pointSize) : 0),
        TextMetrics::cellHeight(wholeLines, family, pointSize));

    auto framed = [&](const QRectF& rect, const QString& text) {
        band.add(rect, text)
            .font(family, pointSize)
            .align(Qt::AlignCenter)
            .padding(0.6, 0.3)
            .frame();
    };
    for (int first = 0; first < columns_.size();) {
        const QString& heading = columns_.at(first).heading;
        int last = first;
        // Extends the run while the next heading is equal. An empty heading never starts a run, so
        // neighbouring columns without one stay separate.
        while (!heading.isEmpty() && last + 1 < columns_.size() &&
               columns_.at(last + 1).heading == heading)
            ++last;
        if (heading.isEmpty()) {
            framed(grid_.cell(first, top, height), columns_.at(first).caption);
        } else {
            framed(grid_.span(first, last, top, headingHeight), heading);
            // Captions under a heading take all the height left below it, even if their own text
            // needs less.
            for (int column = first; column <= last; ++column)
                framed(grid_.cell(column, top + headingHeight, height - headingHeight),
                       columns_.at(column).caption);
        }
        first = last + 1;
    }
    return top + height;
}

// The captions and the number row go into different bands, as only the latter repeats on each
// page.
void TableCaptions::addTableHead(ReportSection& section, qreal top) const {
    addTo(section.addHeader(), top, PrintStyle::smallSize);
    grid_.addNumberRow(section.columnHeader(), 0);
}

} // namespace torvek::reports
