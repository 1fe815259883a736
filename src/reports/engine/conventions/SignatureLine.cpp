/*
 * Lays a signature line out from left to right with a running x: an optional role, then blanks
 * underlined by their bottom frame, each with a small caption below.
 */
#include "SignatureLine.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

qreal SignatureLine::addTo(Band& band, qreal left, qreal top) const {
    const qreal blankHeight =
        TextMetrics::cellHeight(1, PrintStyle::family(), PrintStyle::normalSize);
    const qreal captionHeight =
        TextMetrics::cellHeight(1, PrintStyle::family(), PrintStyle::smallSize);
    // With the default widths and left at 0, the role starts at 0, the position at 44, the
    // signature at 93 and the name at 127.
    qreal x = left;
    if (!role.isEmpty()) {
        band.add(QRectF(x, top, widths.role, blankHeight), role)
            .font(PrintStyle::family(), PrintStyle::normalSize)
            .align(Qt::AlignLeft | Qt::AlignBottom);
        x += widths.role + widths.gap;
    }
    // Captures x by reference and moves it on, so the order of the calls is the order on paper.
    auto blank = [&](qreal width, const QString& value, const QString& caption) {
        band.add(QRectF(x, top, width, blankHeight), value.trimmed())
            .font(PrintStyle::family(), PrintStyle::normalSize)
            .align(Qt::AlignHCenter | Qt::AlignBottom)
            .frame(Frame::Bottom);
        band.add(QRectF(x, top + blankHeight, width, captionHeight), caption)
            .font(PrintStyle::family(), PrintStyle::smallSize)
            .align(Qt::AlignHCenter | Qt::AlignTop);
        x += width + widths.gap;
    };
    if (positionBlank)
        blank(widths.position, position, QStringLiteral("должность"));
    // Left empty to be signed by hand.
    blank(widths.signature, QString(), QStringLiteral("подпись"));
    blank(widths.name, name, QStringLiteral("расшифровка подписи"));
    // This is a height, not a bottom edge; a caller stacking lines adds it to `top`.
    return blankHeight + captionHeight;
}

} // namespace torvek::reports
