#pragma once

#include "reports/engine/CellText.h"

namespace torvek::reports {

class Band;

// The page footer's "Страница N из M", at the right.
class PageNumber {
public:
    static CellText text();
    // Right-aligned, its right edge at `right`; returns its bottom.
    static qreal addTo(Band& band, qreal right, qreal top, qreal width = 40);
};

} // namespace torvek::reports
