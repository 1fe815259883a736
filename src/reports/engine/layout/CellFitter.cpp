/*
 * Chooses the font size and lines for a cell's text, trying the cheapest answer first. Text that
 * fits at its own size is returned whole; otherwise a wrapping cell goes to LineBreaker, and other
 * cells try smaller sizes from the FontBook before they too are broken into lines. Widths are
 * compared in the book's reference pixels, not in millimetres.
 */
#include "CellFitter.h"

#include "reports/engine/layout/LineBreaker.h"

#include <algorithm>
#include <cmath>

namespace torvek::reports::layout {

namespace {

// Shrunk sizes go in tenths of a point, so a document needs few fonts.
constexpr qreal tenths = 10;

qreal widestOf(const QStringList& paragraphs, const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (const QString& paragraph : paragraphs)
        widest = std::max(widest, metrics.horizontalAdvance(paragraph));
    return widest;
}

} // namespace

CellFitter::CellFitter(FontBook& fonts) : fonts_(fonts) {}

FittedText CellFitter::fit(const QString& text, const Cell& cell, const ResolvedFont& own) const {
    if (text.isEmpty())
        return {&own, {}};
    const CellStyle& style = cell.style();
    const qreal width = FontBook::toPixels(cell.rect().width() - 2 * style.horizontalPadding);
    const bool oneLine = !text.contains(QLatin1Char('\n'));
    // A bound within the width settles a single line without measuring it.
    if (oneLine && own.advances.upperBound(text) <= width)
        return {&own, {text}};
    const QStringList paragraphs = oneLine ? QStringList{text} : text.split(QLatin1Char('\n'));
    const qreal widest = widestOf(paragraphs, own.metrics);
    if (widest <= width)
        return {&own, paragraphs};
    if (style.fit == Fit::Wrap)
        return {&own, broken(paragraphs, own, width)};

    const qreal ownSize = own.font.pointSizeF();
    // A font defined below the legible minimum keeps its own size as the least, so shrinking never
    // enlarges it.
    const qreal least = std::min(ownSize, CellStyle::legibleMinimum);
    if (const ResolvedFont* font = shrunk(paragraphs, own, widest, width, least))
        return {font, paragraphs};
    // Not even the least size holds each paragraph on one line, so the text is both shrunk to it
    // and broken.
    const ResolvedFont& smallest = fonts_.font(own.font.family(), least, own.font.bold());
    return {&smallest, broken(paragraphs, smallest, width)};
}

QStringList CellFitter::broken(const QStringList& paragraphs, const ResolvedFont& font,
                               qreal width) {
    const LineBreaker breaker(font.metrics, width);
    QStringList lines;
    for (const QString& paragraph : paragraphs)
        lines << breaker.lines(paragraph);
    return lines;
}

const ResolvedFont* CellFitter::shrunk(const QStringList& paragraphs, const ResolvedFont& own,
                                       qreal widest, qreal width, qreal least) const {
    // Widths grow nearly in proportion to the size; the check below settles it.
    const int leastTenths = int(std::ceil(least * tenths - 1e-6));
    // At 10 pt, with a widest paragraph of 100 and a width of 80, the search starts at 80 tenths,
    // so 8 pt, and goes down by 0.1 pt until the measured text fits.
    for (int size = int(std::floor(own.font.pointSizeF() * width / widest * tenths));
         size >= leastTenths; --size) {
        const ResolvedFont& font = fonts_.font(own.font.family(), size / tenths, own.font.bold());
        if (widestOf(paragraphs, font.metrics) <= width)
            return &font;
    }
    return nullptr;
}

} // namespace torvek::reports::layout
