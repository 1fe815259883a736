/*
 * Stacks the title, the optional subtitle and the organisation line downwards, and separately the
 * stamp with the codes box under it. Each part starts from the bottom of the one above, and the
 * lower end of the two stacks is returned so that what follows clears both.
 */
#include "reports/documents/FormHeading.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/CodesBox.h"
#include "reports/engine/conventions/FormStamp.h"
#include "reports/engine/conventions/OrganisationLine.h"
#include "reports/engine/conventions/PrintStyle.h"

#include <algorithm>

namespace torvek::reports {

qreal FormHeading::addTo(Band& band, qreal width) const {
    const QString family = PrintStyle::family();
    // Kept free on both sides so the title stays centred: a width of 277 leaves it 117.
    const qreal side = 80;
    const qreal titleHeight = TextMetrics::cellHeight(1, family, 12);
    qreal y = 4;
    band.add(QRectF(side, y, width - 2 * side, titleHeight), title)
        .font(family, 12)
        .bold()
        .align(Qt::AlignCenter);
    y += titleHeight;
    // An empty subtitle takes no height, and the organisation line moves up.
    if (!subtitle.isEmpty()) {
        const qreal subtitleHeight = TextMetrics::cellHeight(1, family, 10);
        band.add(QRectF(side, y, width - 2 * side, subtitleHeight), subtitle)
            .font(family, 10)
            .bold()
            .align(Qt::AlignCenter);
        y += subtitleHeight;
    }
    const qreal stampBottom = FormStamp::interBranch(formNumber).addTo(band, width, 0);
    const qreal codesBottom = CodesBox{formCode}.addTo(band, width, stampBottom + 1);
    y += 2;
    const qreal organisationHeight = TextMetrics::cellHeight(1, family, 9);
    // Clear of the codes box beside it; a long name wraps in its own frame.
    band.add(QRectF(0, y, width - 60, organisationHeight), OrganisationLine::text(organisationUnit))
        .font(family, 9)
        .wrap();
    return std::max(y + organisationHeight, codesBottom);
}

} // namespace torvek::reports
