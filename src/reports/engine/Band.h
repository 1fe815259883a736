#pragma once

#include "reports/engine/Cell.h"

#include <deque>
#include <functional>

namespace torvek::reports {

// A horizontal strip of cells printed as a whole: a title, a header, one
// detail line, a group footer. It grows with its growing cells; it never
// breaks across pages unless it is taller than a page.
class Band {
public:
    using Condition = std::function<bool(const RenderContext&)>;

    // References stay valid while the band lives.
    Cell& add(const QRectF& millimetres, CellText text);
    Cell& add(const QRectF& millimetres, const QString& text);

    // The least height; the lowest cell's bottom when that is lower.
    Band& setHeight(qreal millimetres);
    qreal height() const;

    // Asked each time the band would print; without it the band always prints.
    Band& setVisibleWhen(Condition visible);
    bool isVisible(const RenderContext& context) const;

    const std::deque<Cell>& cells() const { return cells_; }
    bool isEmpty() const { return cells_.empty() && height_ <= 0; }

private:
    std::deque<Cell> cells_;
    qreal height_ = 0;
    Condition visible_;
};

} // namespace torvek::reports
