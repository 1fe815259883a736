/*
 * Finds a text line's top in mm from the band's top.
 */
#include "LaidOutBand.h"

namespace torvek::reports::layout {

qreal LaidOutCell::lineTop(qsizetype line) const {
    return top + textTop + qreal(line) * font->lineSpacing;
}

} // namespace torvek::reports::layout
