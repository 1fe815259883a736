/*
 * Lists what a page shows of its cells, with each box cut to the visible part of its band and only
 * the lines that appear there. It uses the same placement rules as PagePainter but draws nothing.
 */
#include "PageCells.h"

#include "reports/engine/Cell.h"

namespace torvek::reports::layout {

QList<PrintedCell> printedCells(const LaidOutPage& page, qreal left) {
    QList<PrintedCell> cells;
    for (const PlacedBand& placed : page.bands) {
        // A part from 30 to 50 placed at 20 shows the paper from 20 to 40.
        const qreal shownTop = placed.top;
        const qreal shownBottom = placed.top + placed.to - placed.from;
        for (const LaidOutCell& cell : placed.band.cells) {
            if (!placed.shows(cell))
                continue;
            const QRectF box = placed.boxOf(cell, left);
            PrintedCell printed;
            printed.box =
                QRectF(box.left(), std::max(box.top(), shownTop), box.width(),
                       std::min(box.bottom(), shownBottom) - std::max(box.top(), shownTop));
            printed.pointSize = cell.font->font.pointSizeF();
            printed.framed = bool(cell.cell->style().frame);
            for (qsizetype line = 0; line < cell.lines.size(); ++line) {
                const qreal top = placed.top - placed.from + cell.lineTop(line);
                // A line cut by the edge counts as printed in both parts; one that only touches it
                // does not.
                if (top + cell.font->lineSpacing > shownTop && top < shownBottom)
                    printed.lines << cell.lines.at(line);
            }
            cells << printed;
        }
    }
    return cells;
}

} // namespace torvek::reports::layout
