#pragma once

#include <QString>

namespace torvek::reports {

// Numbers written the way the documents print them, with no thousands
// separators and the system's decimal separator (os::SystemNumbers): "1234.50"
// on a system with the C locale, "1234,50" on a Russian one. The masks are "0" and "#" places
// around an optional point: "0.000" three decimals, "0.00" two, "#.00" two with nothing before the
// point for amounts under one (".50"); a "#" after the point is a decimal
// shown only when it is not a trailing zero.
//
// Rounding is to the last decimal shown, halves away from zero, as the value
// reads in decimal: it is first taken to 15 significant digits, the
// precision of the double columns it comes from, so that 2.675 gives 2.68. A
// value that rounds to zero loses its minus sign; not-a-number prints as 0.
class NumberFormat {
public:
    static QString format(double value, const QString& mask);
    // Fixed point with this many decimals: fixed(1234.5, 2) is "1234.50"
    // ("1234,50").
    static QString fixed(double value, int decimals);

private:
    static QString rounded(double value, int decimals, int optionalDecimals, int integerDigits);
};

} // namespace torvek::reports
