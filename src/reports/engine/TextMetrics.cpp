/*
 * Derives cell heights from the line spacing FontBook reports. Padding counts above and below: two
 * 3 mm lines with 0.5 take 7 mm.
 */
#include "TextMetrics.h"

#include "reports/engine/layout/FontBook.h"

namespace torvek::reports {

qreal TextMetrics::lineSpacing(const QString& family, qreal pointSize) {
    layout::FontBook fonts;
    return fonts.font(family, pointSize, false).lineSpacing;
}

qreal TextMetrics::cellHeight(int lines, const QString& family, qreal pointSize, qreal padding) {
    return lines * lineSpacing(family, pointSize) + 2 * padding;
}

} // namespace torvek::reports
