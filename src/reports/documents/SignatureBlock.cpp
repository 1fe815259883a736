#include "reports/documents/SignatureBlock.h"

namespace torvek::reports {

qreal SignatureBlock::addTo(Band& band, qreal top, const QList<SignatureLine>& lines) {
    const qreal gap = 3;
    qreal y = top;
    for (int index = 0; index < lines.size(); ++index) {
        if (index > 0)
            y += gap;
        y += lines.at(index).addTo(band, 0, y);
    }
    return y;
}

} // namespace torvek::reports
