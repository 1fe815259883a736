#pragma once

#include <QString>

namespace torvek::data {

// Numbers in fixed notation as messages and labels show them: a set number of
// decimals, the system's decimal separator (os::SystemNumbers), no grouping, the value first
// rounded to at most `precision` significant digits.
class FixedText {
public:
    static QString format(double value, int decimals, int precision = 15);

    // The value as its fixed text with `decimals` decimals reads back: the
    // rounding a stored amount is built from.
    static double rounded(double value, int decimals);
};

} // namespace torvek::data
