#pragma once

#include <QString>

namespace torvek::exchange {

// Numbers as the HTML pages write them: fixed point with a given number of
// decimals, no thousands separators, the decimal separator given. The value
// is first taken to `precision` significant digits, and shows no more
// decimals than those digits reach (the rest are zeros); a value with more
// integer digits than `precision` is written in exponent notation instead,
// its significant digits without trailing zeros and "E" with the power of
// ten: 1,5E20.
class PageNumber {
public:
    static QString fixed(double value, int precision, int decimals, const QString& point);
};

} // namespace torvek::exchange
