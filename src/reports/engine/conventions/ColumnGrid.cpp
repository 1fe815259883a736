/*
 * Turns a list of column widths into cell rectangles. The left edges are summed once in the
 * constructor, and the rectangles and the number row are derived from them.
 */
#include "ColumnGrid.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

ColumnGrid::ColumnGrid(QList<qreal> widths, qreal left) : widths_(std::move(widths)) {
    lefts_.reserve(widths_.size());
    // Reads the member, as the parameter has been moved from. Widths 10, 20, 30 from left 5 give
    // the edges 5, 15, 35.
    for (qreal width : widths_) {
        lefts_ << left;
        left += width;
    }
}

qreal ColumnGrid::totalWidth() const {
    // last() needs a non-empty list, hence the check.
    return widths_.isEmpty() ? 0 : lefts_.last() + widths_.last() - lefts_.first();
}

QRectF ColumnGrid::cell(int column, qreal top, qreal height) const {
    return span(column, column, top, height);
}

QRectF ColumnGrid::span(int first, int last, qreal top, qreal height) const {
    // In that grid columns 1 to 2 start at 15 and are 35 + 30 - 15 = 50 wide.
    return QRectF(left(first), top, left(last) + width(last) - left(first), height);
}

qreal ColumnGrid::addNumberRow(Band& band, qreal top) const {
    const qreal height = TextMetrics::cellHeight(1, PrintStyle::family(), PrintStyle::smallSize);
    for (int column = 0; column < count(); ++column) {
        band.add(cell(column, top, height), QString::number(column + 1))
            .font(PrintStyle::family(), PrintStyle::smallSize)
            .align(Qt::AlignCenter)
            .frame();
    }
    return top + height;
}

} // namespace torvek::reports
