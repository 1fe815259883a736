#include "LaidOutBand.h"

#include "reports/engine/Cell.h"

namespace torvek::reports::layout {

qreal LaidOutCell::lineTop(qsizetype line) const {
    return cell->rect().top() + textTop + qreal(line) * font->lineSpacing;
}

} // namespace torvek::reports::layout
