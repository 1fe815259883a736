/*
 * Collects the cells of one strip and answers for its height and visibility.
 */
#include "Band.h"

#include <algorithm>

namespace torvek::reports {

Cell& Band::add(const QRectF& millimetres, CellText text) {
    return cells_.emplace_back(millimetres, std::move(text));
}

Cell& Band::add(const QRectF& millimetres, const QString& text) {
    return add(millimetres, text::fixed(text));
}

Band& Band::setHeight(qreal millimetres) {
    height_ = millimetres;
    return *this;
}

// The set height is only a floor: with 5 set and a cell reaching down to 8, the result is 8.
qreal Band::height() const {
    qreal lowest = height_;
    for (const Cell& cell : cells_)
        lowest = std::max(lowest, cell.rect().bottom());
    return lowest;
}

Band& Band::setVisibleWhen(Condition visible) {
    visible_ = std::move(visible);
    return *this;
}

// An unset condition is an empty function, which must not be called, so it is tested first.
bool Band::isVisible(const RenderContext& context) const {
    return !visible_ || visible_(context);
}

} // namespace torvek::reports
