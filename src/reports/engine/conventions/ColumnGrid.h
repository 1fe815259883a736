#pragma once

#include <QList>
#include <QRectF>

namespace torvek::reports {

class Band;

// The columns of a table, left to right, in millimetres: where the captions,
// the column numbers and the cells of every line go. Columns count from 0;
// their printed numbers from 1.
class ColumnGrid {
public:
    ColumnGrid(QList<qreal> widths, qreal left = 0);

    int count() const { return int(widths_.size()); }
    qreal left(int column) const { return lefts_.at(column); }
    qreal width(int column) const { return widths_.at(column); }
    qreal totalWidth() const;

    QRectF cell(int column, qreal top, qreal height) const;
    // From the first column to the last, both included.
    QRectF span(int first, int last, qreal top, qreal height) const;

    // The framed row "1", "2", … in small print, centred under the columns;
    // returns its bottom.
    qreal addNumberRow(Band& band, qreal top) const;

private:
    QList<qreal> widths_;
    QList<qreal> lefts_;
};

} // namespace torvek::reports
