/*
 * Builds the codes table as three stacked rows of equal height, placed leftwards from the given
 * right edge. The code cells are framed and the captions beside them are not.
 */
#include "CodesBox.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

qreal CodesBox::addTo(Band& band, qreal right, qreal top) const {
    const qreal rowHeight =
        TextMetrics::cellHeight(1, PrintStyle::family(), PrintStyle::normalSize);
    // With right at 190 and the default widths, the code cells start at 168 and the captions at
    // 140.
    const qreal codeLeft = right - codeWidth;
    const qreal labelLeft = codeLeft - labelWidth;
    const struct {
        QString label;
        QString code;
    } rows[] = {{QString(), heading},
                {QStringLiteral("Форма по ОКУД"), formCode},
                {QStringLiteral("по ОКПО"), QString()}};
    qreal y = top;
    for (const auto& row : rows) {
        // The heading row has no caption, so it gets only its framed cell.
        if (!row.label.isEmpty()) {
            band.add(QRectF(labelLeft, y, labelWidth, rowHeight), row.label)
                .font(PrintStyle::family(), PrintStyle::normalSize)
                .align(Qt::AlignRight | Qt::AlignVCenter);
        }
        band.add(QRectF(codeLeft, y, codeWidth, rowHeight), row.code)
            .font(PrintStyle::family(), PrintStyle::normalSize)
            .align(Qt::AlignCenter)
            .frame();
        y += rowHeight;
    }
    // By now y has passed the last row and is the table's bottom edge.
    return y;
}

} // namespace torvek::reports
