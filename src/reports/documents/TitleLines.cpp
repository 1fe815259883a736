/*
 * Stacks left-aligned text lines in a band, each starting one nominal line height below the last.
 */
#include "reports/documents/TitleLines.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

qreal TitleLines::addTo(Band& band, qreal top, qreal width, const QStringList& lines,
                        qreal pointSize) {
    const qreal lineHeight = TextMetrics::cellHeight(1, PrintStyle::family(), pointSize);
    qreal y = top;
    for (const QString& line : lines) {
        band.add(QRectF(0, y, width, lineHeight), line)
            .fontSize(pointSize)
            .align(Qt::AlignLeft | Qt::AlignBottom)
            .wrap();
        y += lineHeight;
    }
    // Three lines of height 5 from top 10 return 25; growth from wrapping isn't counted, and an
    // empty list returns top.
    return y;
}

} // namespace torvek::reports
