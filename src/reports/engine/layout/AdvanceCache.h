#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <vector>

namespace torvek::reports::layout {

// The advances of single characters of one font, measured once each, for
// a quick look whether a text fits before it is measured whole. Most texts
// fit their cells with room to spare; shaping every one of them was most of
// the layout's time.
class AdvanceCache {
public:
    explicit AdvanceCache(const QFontMetricsF& metrics);

    // At least the text's width: the sum of its characters' advances with
    // a margin for kerning and shaping, which can only narrow it less.
    qreal upperBound(QStringView text);

private:
    qreal advance(QChar character);

    // Latin, Cyrillic and the signs between them in a table, the rest hashed.
    static constexpr char16_t tableSize = 0x0500;

    QFontMetricsF metrics_;
    std::vector<qreal> table_;
    QHash<char16_t, qreal> others_;
};

} // namespace torvek::reports::layout
