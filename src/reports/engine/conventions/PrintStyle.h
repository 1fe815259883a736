#pragma once

#include <QString>

namespace torvek::reports {

// The print every shared part of a document uses: one family, ordinary and
// small sizes.
struct PrintStyle {
    static QString family() { return QStringLiteral("Liberation Sans"); }
    static constexpr qreal normalSize = 8;
    // Form stamps and the captions under blanks.
    static constexpr qreal smallSize = 6;
};

} // namespace torvek::reports
