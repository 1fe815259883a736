/*
 * Estimates text widths by adding up cached character advances, each taken from the font metrics
 * when first needed.
 */
#include "AdvanceCache.h"

namespace torvek::reports::layout {

namespace {

// Kerning and shaping move a text's width by far less than this.
constexpr qreal shapingMargin = 1.02;

} // namespace

AdvanceCache::AdvanceCache(const QFontMetricsF& metrics)
    : metrics_(metrics), table_(tableSize, -1) {}

qreal AdvanceCache::advance(QChar character) {
    const char16_t code = character.unicode();
    if (code < tableSize) {
        qreal& known = table_[code];
        if (known < 0)
            known = metrics_.horizontalAdvance(character);
        return known;
    }
    // Characters from tableSize up are cached in the hash.
    auto found = others_.find(code);
    if (found == others_.end())
        found = others_.insert(code, metrics_.horizontalAdvance(character));
    return found.value();
}

qreal AdvanceCache::upperBound(QStringView text) {
    qreal sum = 0;
    for (QChar character : text)
        sum += advance(character);
    // Advances adding up to 10 give a bound of 10.2.
    return sum * shapingMargin;
}

} // namespace torvek::reports::layout
