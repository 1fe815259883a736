/*
 * Places framed table cells at one fixed top in a band, holding the band and grid by reference, so
 * both must outlive the object.
 */
#include "reports/documents/TableLine.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

TableLine::TableLine(Band& band, const ColumnGrid& grid, qreal top, qreal pointSize)
    : band_(band), grid_(grid), top_(top), pointSize_(pointSize),
      height_(TextMetrics::cellHeight(1, PrintStyle::family(), pointSize)) {}

Cell& TableLine::add(int column, CellText text, Qt::Alignment alignment) {
    return band_.add(grid_.cell(column, top_, height_), std::move(text))
        .font(PrintStyle::family(), pointSize_)
        .align(alignment | Qt::AlignTop)
        .frame()
        .stretch();
}

// Text 0 goes to column 0 and so on, so the list must not outnumber the grid's columns; empty
// texts still get a frame.
void TableLine::addTexts(const QStringList& texts) {
    for (int column = 0; column < texts.size(); ++column)
        add(column, text::fixed(texts.at(column))).wrap();
}

} // namespace torvek::reports
