#pragma once

#include "reports/engine/CellText.h"

#include <QFlags>
#include <QRectF>

namespace torvek::reports {

enum class Frame : quint8 { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Frames, Frame)
Q_DECLARE_OPERATORS_FOR_FLAGS(Frames)

inline constexpr Frames allSides = Frames(0xF);

struct CellStyle {
    QString family;      // empty: the report's font family
    qreal pointSize = 0; // 0: the report's font size
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    Frames frame;
    qreal frameWidth = 0.2; // mm
    qreal padding = 0.5;    // mm, between the frame and the text on every side
    bool wrap = false;
    bool grow = false;
    bool stretch = false;
};

// A box of text in a band. Its rectangle is in millimetres from the band's
// top left corner (the left margin of the page); its height is the least it
// takes. The text is laid out in lines: explicit line breaks, and with wrap()
// the words wrapped at the cell's width.
class Cell {
public:
    Cell(const QRectF& millimetres, CellText text);

    const QRectF& rect() const { return rect_; }
    const CellText& text() const { return text_; }
    const CellStyle& style() const { return style_; }

    Cell& fontSize(qreal points);
    Cell& font(const QString& family, qreal points);
    Cell& bold(bool on = true);
    Cell& align(Qt::Alignment alignment);
    Cell& frame(Frames sides = allSides, qreal widthMm = 0.2);
    Cell& padding(qreal millimetres);
    // Words wrap at the cell's width, and the cell grows to hold the lines.
    Cell& wrap(bool on = true);
    // The cell grows to hold all its lines, and the band with it.
    Cell& grow(bool on = true);
    // The cell reaches down to the bottom of its band when the band grows,
    // so the frames of one table line keep one height.
    Cell& stretch(bool on = true);

private:
    QRectF rect_;
    CellText text_;
    CellStyle style_;
};

} // namespace torvek::reports
