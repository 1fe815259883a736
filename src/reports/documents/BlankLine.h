#pragma once

#include "reports/engine/CellText.h"

namespace torvek::reports {

class Band;

// A summary line of words and underlined blanks, left to right: "на сумму
// ____ руб. ____ коп.", a blank carrying its value over the line.
class BlankLine {
public:
    BlankLine(Band& band, qreal left, qreal top, qreal pointSize);

    BlankLine& words(const QString& text);
    BlankLine& blank(qreal width, CellText value = {});

    qreal bottom() const;

private:
    Band& band_;
    qreal x_;
    qreal top_;
    qreal pointSize_;
    qreal height_;
};

} // namespace torvek::reports
