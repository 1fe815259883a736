/*
 * Creates each font once per family, size and weight, and measures it on a tiny image that serves
 * only to carry the reference resolution. Later requests with the same key return the same object,
 * so callers may compare fonts by address.
 */
#include "FontBook.h"

#include <cmath>

namespace torvek::reports::layout {

FontBook::FontBook() : reference_(1, 1, QImage::Format_ARGB32) {
    // 1200 dots per inch over 0.0254 m gives 47244 dots per metre after rounding.
    const int dotsPerMetre = int(std::lround(referenceDpi / 0.0254));
    reference_.setDotsPerMeterX(dotsPerMetre);
    reference_.setDotsPerMeterY(dotsPerMetre);
}

const ResolvedFont& FontBook::font(const QString& family, qreal pointSize, bool bold) {
    const Key key{family, pointSize, bold};
    if (auto found = index_.find(key); found != index_.end())
        return *found->second;

    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    // Unhinted outlines keep the same widths at every resolution, on paper
    // and on screen.
    font.setHintingPreference(QFont::PreferNoHinting);
    QFontMetricsF metrics(font, &reference_);
    // A deque does not move its elements when it grows at the end, which keeps the pointers in the
    // index and the references handed out valid.
    const ResolvedFont& resolved =
        fonts_.emplace_back(ResolvedFont{font, metrics, toMillimetres(metrics.lineSpacing()),
                                         toMillimetres(metrics.ascent()), AdvanceCache(metrics)});
    index_.emplace(key, &resolved);
    return resolved;
}

} // namespace torvek::reports::layout
