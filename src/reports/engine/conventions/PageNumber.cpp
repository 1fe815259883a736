/*
 * Supplies the page number as a function of the render context rather than as finished text, so
 * one footer cell can read differently from page to page: page 2 of 5 gives "Страница 2 из 5".
 * addTo() places that cell leftwards from the given right edge.
 */
#include "PageNumber.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

CellText PageNumber::text() {
    return [](const RenderContext& context) {
        return QStringLiteral("Страница %1 из %2")
            .arg(context.pageNumber())
            .arg(context.pageCount());
    };
}

qreal PageNumber::addTo(Band& band, qreal right, qreal top, qreal width) {
    const qreal height = TextMetrics::cellHeight(1, PrintStyle::family(), PrintStyle::normalSize);
    band.add(QRectF(right - width, top, width, height), text())
        .font(PrintStyle::family(), PrintStyle::normalSize)
        .align(Qt::AlignRight | Qt::AlignVCenter);
    return top + height;
}

} // namespace torvek::reports
