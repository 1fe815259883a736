/*
 * Draws laid-out pages through a QPainter, band by band and, within a band, each cell's frame
 * before its text. Positions are worked out in millimetres and converted to device units just
 * before drawing. The font and pen last set are remembered to avoid needless changes, so that
 * memory has to be dropped whenever the painter's state may differ from it.
 */
#include "PagePainter.h"

#include "reports/engine/Cell.h"

#include <QPaintDevice>

#include <algorithm>

namespace torvek::reports::layout {

namespace {

constexpr qreal millimetresPerInch = 25.4;

} // namespace

// The painter must already be active, because its device is asked for the resolution here. The
// units are device units per millimetre, taken separately for each direction.
PagePainter::PagePainter(QPainter& painter, const PageSetup& setup)
    : painter_(painter), left_(setup.margins.left()), paperWidth_(setup.paperSize().width()),
      unitsX_(painter.device()->logicalDpiX() / millimetresPerInch),
      unitsY_(painter.device()->logicalDpiY() / millimetresPerInch) {}

void PagePainter::paint(const LaidOutPage& page) {
    painter_.setBrush(Qt::NoBrush);
    // The painter's font and pen are unknown at the start of a page, so the first use must set
    // them.
    forgetState();
    for (const PlacedBand& placed : page.bands)
        paintBand(placed);
}

void PagePainter::paintBand(const PlacedBand& placed) {
    const bool part = placed.isPart();
    // Moves band coordinates to the paper: a part from 30 to 50 placed at 20 has a shift of -10,
    // so what lies at 30 in the band prints at 20.
    const qreal shift = placed.top - placed.from;
    if (part) {
        // The clip cuts cells and lines that reach beyond the part; save and restore confine it to
        // this band.
        painter_.save();
        painter_.setClipRect(QRectF(device(0, placed.top),
                                    device(paperWidth_, placed.top + placed.to - placed.from)));
    }
    for (const LaidOutCell& cell : placed.band.cells) {
        if (!placed.shows(cell))
            continue;
        const QRectF rect = placed.boxOf(cell, left_);
        paintFrame(cell, rect);
        paintText(cell, rect, shift + placed.from, shift + placed.to);
    }
    if (part) {
        painter_.restore();
        // Restoring brought back the earlier font and pen, so the remembered ones may no longer be
        // set.
        forgetState();
    }
}

// The rectangle is the cell's whole box even in a continued band. An edge beyond the cut falls
// outside the clip, so the frame stays open there.
void PagePainter::paintFrame(const LaidOutCell& cell, const QRectF& rect) {
    const CellStyle& style = cell.cell->style();
    if (!style.frame)
        return;
    usePen(style.frameWidth);
    const QPointF topLeft = device(rect.left(), rect.top());
    const QPointF bottomRight = device(rect.right(), rect.bottom());
    if (style.frame == allSides) {
        painter_.drawRect(QRectF(topLeft, bottomRight));
    } else {
        const QPointF topRight(bottomRight.x(), topLeft.y());
        const QPointF bottomLeft(topLeft.x(), bottomRight.y());
        if (style.frame & Frame::Left)
            painter_.drawLine(topLeft, bottomLeft);
        if (style.frame & Frame::Top)
            painter_.drawLine(topLeft, topRight);
        if (style.frame & Frame::Right)
            painter_.drawLine(topRight, bottomRight);
        if (style.frame & Frame::Bottom)
            painter_.drawLine(bottomLeft, bottomRight);
    }
}

void PagePainter::paintText(const LaidOutCell& cell, const QRectF& rect, qreal shownTop,
                            qreal shownBottom) {
    if (cell.lines.isEmpty())
        return;
    const ResolvedFont& font = *cell.font;
    // Nothing has set the pen since the state was forgotten. Any width will do for text, so a pen
    // left by a frame is kept.
    if (penWidth_ < 0)
        usePen(0);
    // Comparing addresses is enough, as the FontBook keeps one object per font.
    if (currentFont_ != &font) {
        painter_.setFont(font.font);
        currentFont_ = &font;
    }
    const CellStyle& style = cell.cell->style();
    const Qt::Alignment horizontal = style.alignment & Qt::AlignHorizontal_Mask;
    const qreal textLeft = rect.left() + style.horizontalPadding;
    const qreal textWidth = rect.width() - 2 * style.horizontalPadding;
    for (qsizetype index = 0; index < cell.lines.size(); ++index) {
        const QString& line = cell.lines.at(index);
        if (line.isEmpty())
            continue;
        const qreal top = rect.top() + cell.textTop + qreal(index) * font.lineSpacing;
        // Lines wholly outside the shown part are skipped, while a line across the cut is drawn
        // and left to the clip.
        if (top + font.lineSpacing <= shownTop || top >= shownBottom)
            continue;
        // Left alignment is the default. Right alignment adds all of the free width and centring
        // half of it: with 50 mm for the text and a line of 30 mm, that is 20 mm or 10 mm.
        qreal x = textLeft;
        if (horizontal & Qt::AlignRight)
            x += textWidth - lineWidth(font, line);
        else if (horizontal & Qt::AlignHCenter)
            x += (textWidth - lineWidth(font, line)) / 2;
        // The point given to drawText is on the baseline, hence the ascent added to the line's
        // top.
        painter_.drawText(device(x, top + font.ascent), line);
    }
}

// Text takes only the pen's colour, so one black pen serves the frames and
// the text alike and changes only with the frames' width.
void PagePainter::usePen(qreal widthMm) {
    if (widthMm == penWidth_)
        return;
    // At least one device unit, so thin frames stay visible on coarse devices. The requested width
    // is remembered, not the raised one, so that asking for it again matches.
    QPen pen(Qt::black, std::max(widthMm * unitsX_, 1.0));
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    penWidth_ = widthMm;
}

void PagePainter::forgetState() {
    currentFont_ = nullptr;
    // No real width is negative, so the next usePen sets a pen whatever width it is given.
    penWidth_ = -1;
}

// Measured on the device itself, so right and centred lines sit right there.
qreal PagePainter::lineWidth(const ResolvedFont& font, const QString& line) {
    // Metrics are kept per font for this painter's device, as text is measured for each line that
    // is not left-aligned.
    auto found = deviceMetrics_.find(&font);
    if (found == deviceMetrics_.end())
        found = deviceMetrics_.emplace(&font, QFontMetricsF(font.font, painter_.device())).first;
    // The advance is in device units and is returned in millimetres like the cell's box.
    return found->second.horizontalAdvance(line) / unitsX_;
}

} // namespace torvek::reports::layout
