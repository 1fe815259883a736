/*
 * Sets words and underlined blanks side by side on a band: each call adds one cell at the current
 * x and moves x right by that cell's width, so the order of calls is the order on paper. The cells
 * share one top and one height, from which bottom() tells where the next content may start.
 */
#include "reports/documents/BlankLine.h"

#include "reports/engine/Band.h"
#include "reports/engine/TextMetrics.h"
#include "reports/engine/conventions/PrintStyle.h"

#include <QFont>
#include <QFontMetricsF>

namespace torvek::reports {

namespace {

constexpr qreal millimetresPerPoint = 25.4 / 72;

// Measured on a large pixel size and scaled, so the width does not depend on
// the screen's resolution.
qreal textWidth(const QString& text, qreal pointSize) {
    constexpr int measuringPixels = 100;
    QFont font(PrintStyle::family());
    font.setPixelSize(measuringPixels);
    // A text 150 pixels wide at 100 pixels is 15 points at size 10, or about 5.29 mm.
    const qreal points = QFontMetricsF(font).horizontalAdvance(text) / measuringPixels * pointSize;
    return points * millimetresPerPoint;
}

} // namespace

BlankLine::BlankLine(Band& band, qreal left, qreal top, qreal pointSize)
    : band_(band), x_(left), top_(top), pointSize_(pointSize),
      height_(TextMetrics::cellHeight(1, PrintStyle::family(), pointSize)) {}

BlankLine& BlankLine::words(const QString& text) {
    const qreal width = textWidth(text, pointSize_) + 2;
    band_.add(QRectF(x_, top_, width, height_), text)
        .font(PrintStyle::family(), pointSize_)
        .align(Qt::AlignHCenter | Qt::AlignBottom);
    x_ += width;
    return *this;
}

// Without a value the cell still gets an empty text, so its bottom line is drawn.
BlankLine& BlankLine::blank(qreal width, CellText value) {
    band_.add(QRectF(x_, top_, width, height_), value ? std::move(value) : text::fixed(QString()))
        .font(PrintStyle::family(), pointSize_)
        .align(Qt::AlignHCenter | Qt::AlignBottom)
        .frame(Frame::Bottom);
    x_ += width;
    return *this;
}

qreal BlankLine::bottom() const {
    return top_ + height_;
}

} // namespace torvek::reports
