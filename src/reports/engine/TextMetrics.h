#pragma once

#include <QString>

namespace torvek::reports {

// Heights of text as the layout measures it, for placing cells one below
// the other while a document is built.
class TextMetrics {
public:
    // Millimetres from one line's top to the next.
    static qreal lineSpacing(const QString& family, qreal pointSize);
    // What a cell takes for this many lines with the cell's padding.
    static qreal cellHeight(int lines, const QString& family, qreal pointSize, qreal padding = 0.5);
};

} // namespace torvek::reports
