#pragma once

#include "reports/engine/layout/AdvanceCache.h"

#include <QFont>
#include <QFontMetricsF>

namespace torvek::reports::layout {

// A font as the layout measures it, with its line metrics in millimetres.
struct ResolvedFont {
    QFont font;
    QFontMetricsF metrics;         // at the reference resolution, in its pixels
    qreal lineSpacing;             // mm from one line's top to the next
    qreal ascent;                  // mm from a line's top to its baseline
    mutable AdvanceCache advances; // in the metrics' pixels
};

} // namespace torvek::reports::layout
