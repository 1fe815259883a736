/*
 * Stacks signature lines down a band, each starting where the previous one ended, and passes the
 * final bottom back for sizing the band.
 */
#include "reports/documents/SignatureBlock.h"

#include "reports/engine/ReportSection.h"

namespace torvek::reports {

qreal SignatureBlock::addTo(Band& band, qreal top, const QList<SignatureLine>& lines) {
    const qreal gap = 3;
    qreal y = top;
    for (int index = 0; index < lines.size(); ++index) {
        // The gap goes only between lines, so an empty list returns top unchanged.
        if (index > 0)
            y += gap;
        y += lines.at(index).addTo(band, 0, y);
    }
    return y;
}

void SignatureBlock::addSummary(ReportSection& section, const QList<SignatureLine>& lines) {
    Band& band = section.addSummary();
    band.setHeight(addTo(band, 6, lines) + 3);
}

} // namespace torvek::reports
