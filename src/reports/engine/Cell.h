#pragma once

#include "reports/engine/CellText.h"

#include <QFlags>
#include <QRectF>

namespace torvek::reports {

enum class Frame : quint8 { Left = 1, Top = 2, Right = 4, Bottom = 8 };
Q_DECLARE_FLAGS(Frames, Frame)
Q_DECLARE_OPERATORS_FOR_FLAGS(Frames)

inline constexpr Frames allSides = Frames(0xF);

// How a cell makes a text fit that is wider than the cell.
enum class Fit : quint8 {
    // The whole cell prints smaller, just small enough for its widest line,
    // but never below the legible minimum; what is still too wide there
    // wraps as Wrap does. A value in a table, a name on a signature blank.
    Shrink,
    // The words wrap at the cell's width in the cell's own size. Names,
    // addresses and other running text.
    Wrap,
};

struct CellStyle {
    // No cell's text shrinks below this size, nor below its own.
    static constexpr qreal legibleMinimum = 6; // points

    QString family;      // empty: the report's font family
    qreal pointSize = 0; // 0: the report's font size
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    Frames frame;
    qreal frameWidth = 0.2;        // mm
    qreal horizontalPadding = 0.8; // mm between the left and right frame and the text
    qreal verticalPadding = 0.5;   // mm between the top and bottom frame and the text
    Fit fit = Fit::Shrink;
    bool stretch = false;
};

// A box of text in a band. Its rectangle is in millimetres from the band's
// top left corner (the left margin of the page); its height is the least it
// takes.
//
// Whatever its text, a cell prints it whole and inside its own rectangle:
// - The text is laid out in lines: its own line breaks, and the breaks its
//   fit (Shrink by default, or Wrap) makes. Lines break between words; a
//   word longer than a whole line breaks at a syllable with a hyphen (at a
//   hyphen or slash it already has, else at any letter when it has no
//   syllables); a number breaks between its groups of three digits.
// - The text keeps the padding from the cell's edges on every side.
// - A cell grows downwards to hold its lines. The cells beside it in the
//   same row (the same top and bottom) grow with it, so a line of blanks
//   keeps one base line; the cells below it, where they lie under it, move
//   down as far; the band keeps the room it had under its lowest cell.
// - Numbers print with the system's decimal separator (NumberFormat).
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
    // The same on every side.
    Cell& padding(qreal millimetres);
    Cell& padding(qreal horizontal, qreal vertical);
    // Fit::Wrap; off, Fit::Shrink.
    Cell& wrap(bool on = true);
    // The cell reaches down to the bottom of its band when the band grows,
    // so the frames of one table line keep one height.
    Cell& stretch(bool on = true);

private:
    QRectF rect_;
    CellText text_;
    CellStyle style_;
};

} // namespace torvek::reports
