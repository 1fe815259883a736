#pragma once

#include "reports/engine/PrintedCell.h"
#include "reports/engine/layout/LaidOutPage.h"

#include <QList>

namespace torvek::reports::layout {

// The cells of a laid-out page as they print (see PrintedCell); the bands'
// left edge `left` mm from the paper's.
QList<PrintedCell> printedCells(const LaidOutPage& page, qreal left);

} // namespace torvek::reports::layout
