/*
 * Derives page sizes from the paper, its orientation and the margins.
 */
#include "PageSetup.h"

namespace torvek::reports {

QSizeF PageSetup::paperSize() const {
    const QSizeF portrait = QPageSize(paper).size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
}

// Margins come off after the turn: landscape A4 is 297 by 210, and 10 mm margins leave 277 by 190.
QSizeF PageSetup::contentSize() const {
    const QSizeF size = paperSize();
    return {size.width() - margins.left() - margins.right(),
            size.height() - margins.top() - margins.bottom()};
}

QPageLayout PageSetup::pageLayout() const {
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(), QPageLayout::Millimeter);
}

} // namespace torvek::reports
