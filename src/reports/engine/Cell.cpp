/*
 * Fills in a cell's style through setters that return the cell itself, so calls can be chained; a
 * later call overwrites what an earlier one set.
 */
#include "Cell.h"

namespace torvek::reports {

Cell::Cell(const QRectF& millimetres, CellText text) : rect_(millimetres), text_(std::move(text)) {}

Cell& Cell::fontSize(qreal points) {
    style_.pointSize = points;
    return *this;
}

Cell& Cell::font(const QString& family, qreal points) {
    style_.family = family;
    style_.pointSize = points;
    return *this;
}

Cell& Cell::bold(bool on) {
    style_.bold = on;
    return *this;
}

Cell& Cell::align(Qt::Alignment alignment) {
    style_.alignment = alignment;
    return *this;
}

// Replaces the sides rather than adding to them: frame(Frame::Left) followed by frame(Frame::Top)
// leaves only the top, and omitting the width puts it back to 0.2.
Cell& Cell::frame(Frames sides, qreal widthMm) {
    style_.frame = sides;
    style_.frameWidth = widthMm;
    return *this;
}

Cell& Cell::padding(qreal millimetres) {
    return padding(millimetres, millimetres);
}

Cell& Cell::padding(qreal horizontal, qreal vertical) {
    style_.horizontalPadding = horizontal;
    style_.verticalPadding = vertical;
    return *this;
}

Cell& Cell::wrap(bool on) {
    style_.fit = on ? Fit::Wrap : Fit::Shrink;
    return *this;
}

Cell& Cell::stretch(bool on) {
    style_.stretch = on;
    return *this;
}

} // namespace torvek::reports
