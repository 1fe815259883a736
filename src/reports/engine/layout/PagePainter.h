#pragma once

#include "reports/engine/PageSetup.h"
#include "reports/engine/layout/LaidOutPage.h"

#include <QPainter>

#include <unordered_map>

namespace torvek::reports::layout {

// Paints laid-out pages with one painter, converting millimetres to the
// device's own units. Every text line goes out as the layout broke it, so
// the lines are the same on every device.
class PagePainter {
public:
    PagePainter(QPainter& painter, const PageSetup& setup);

    void paint(const LaidOutPage& page);

private:
    void paintBand(const PlacedBand& placed);
    void paintFrame(const LaidOutCell& cell, const QRectF& rect);
    void paintText(const LaidOutCell& cell, const QRectF& rect, qreal shownTop, qreal shownBottom);
    qreal lineWidth(const ResolvedFont& font, const QString& line);
    void usePen(qreal widthMm);
    void forgetState();
    QPointF device(qreal x, qreal y) const { return {x * unitsX_, y * unitsY_}; }

    QPainter& painter_;
    qreal left_;
    qreal paperWidth_;
    qreal unitsX_;
    qreal unitsY_;
    const ResolvedFont* currentFont_ = nullptr;
    qreal penWidth_ = -1;
    std::unordered_map<const ResolvedFont*, QFontMetricsF> deviceMetrics_;
};

} // namespace torvek::reports::layout
