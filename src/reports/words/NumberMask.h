#pragma once

#include <QString>

namespace torvek::reports::words {

// Writes a number in digits through a mask.
//
// A mask with "%" is a printf format for the one 64-bit number: "%2.2d" gives
// at least two digits with a leading zero. Only integer conversions (d, i, u,
// x, X, o with flags, a width and a precision of up to three digits each) take
// the number and "%%" is a percent sign; any other "%" is copied as it stands,
// so a mask can never make the formatter read or write anything but that
// number.
//
// A mask without "%" is a digit template: "0" is a place that shows a digit or
// a zero, "#" a place that shows a digit or nothing. The places are filled
// from the right; digits left over go in front of the first place, so the
// number is never cut. Characters between places show only where a digit
// stands to their left; characters before the first and after the last place
// are copied. A minus sign goes in front of the digits. A template without
// places is followed by the plain digits.
class NumberMask {
public:
    static QString apply(const QString& mask, qint64 number);

private:
    static QString printfStyle(const QString& mask, qint64 number);
    static QString digitTemplate(const QString& mask, qint64 number);
};

} // namespace torvek::reports::words
