/*
 * Draws a statement's head downwards from the top of a band, moving a running y coordinate by
 * heights derived from the font sizes, and returns where it ended so that further content can
 * follow. The static helpers only format texts for it.
 */
#include "reports/documents/StatementTitle.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/MonthNames.h"
#include "reports/engine/conventions/PrintStyle.h"

namespace torvek::reports {

namespace {

constexpr qreal headingSize = 11;
constexpr qreal lineSize = 9;

} // namespace

qreal StatementTitle::addTo(Band& band, qreal width) const {
    const QString family = PrintStyle::family();
    const qreal headingHeight = TextMetrics::cellHeight(1, family, headingSize);
    const qreal lineHeight = TextMetrics::cellHeight(1, family, lineSize);
    qreal y = 2;
    for (const QString& heading : headings) {
        band.add(QRectF(0, y, width, headingHeight), heading)
            .font(family, headingSize)
            .bold()
            .align(Qt::AlignCenter);
        y += headingHeight;
    }
    y += 1;
    // At a width of 180 the right text takes 60 and the first line keeps 120, so the two cells do
    // not overlap. Without a right text the first line has the full width.
    const qreal rightWidth = right.isEmpty() ? 0 : width / 3;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const qreal lineWidth = index == 0 ? width - rightWidth : width;
        band.add(QRectF(0, y, lineWidth, lineHeight), lines.at(index))
            .font(family, lineSize)
            .align(Qt::AlignLeft | Qt::AlignBottom);
        // The right text is drawn along with the first line, so it appears only when there is at
        // least one line.
        if (index == 0 && !right.isEmpty())
            band.add(QRectF(width - rightWidth, y, rightWidth, lineHeight), right)
                .font(family, lineSize)
                .align(Qt::AlignRight | Qt::AlignBottom);
        y += lineHeight;
    }
    return y;
}

QString StatementTitle::monthOfYear(const QDate& periodStart) {
    return MonthNames::nominativeLowerCase(periodStart.month()) + u' ' +
           QString::number(periodStart.year()) + QStringLiteral(" г.");
}

QString StatementTitle::part(const QString& partName) {
    return QStringLiteral("Часть: ") + partName;
}

} // namespace torvek::reports
