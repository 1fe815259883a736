#pragma once

#include <QRectF>
#include <QStringList>

namespace torvek::reports {

// A cell as it came out on a page, for checking what a document printed
// where: its box in millimetres from the paper's top left corner (of a band
// that continues across pages, the part on this page), the lines of its
// text shown there and the size they printed at.
struct PrintedCell {
    QRectF box;
    QStringList lines;
    qreal pointSize = 0;
    bool framed = false;
};

} // namespace torvek::reports
