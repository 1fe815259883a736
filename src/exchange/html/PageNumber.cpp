/*
 * Turns a double into decimal text by working on a string of digits. fixed() gets the rounded
 * digits and their exponent from significant(), takes the exponent form if the integer part is too
 * long, and otherwise has roundTo() cut the digits at the last decimal before splitting them
 * around the separator.
 */
#include "PageNumber.h"

#include <charconv>
#include <cmath>
#include <string>

namespace torvek::exchange {

namespace {

// The value's first `precision` significant digits, correctly rounded, and
// the power of ten of the first one.
std::string significant(double magnitude, int precision, int& exponent) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, magnitude,
                                   std::chars_format::scientific, precision - 1)
                         .ptr;
    // For 1234.5 with precision 6 this is 1.23450e+03, giving digits 123450 and exponent 3. With
    // precision 1 there is no point to take out.
    const std::string written(text, end);
    const size_t e = written.find('e');
    std::string digits = written.substr(0, e);
    if (digits.size() > 1)
        digits.erase(1, 1);
    exponent = std::stoi(written.substr(e + 1));
    return digits;
}

// Rounds the digit string (halves up) to `count` digits; true when the
// rounding carried into a new first digit.
bool roundTo(std::string& digits, size_t count) {
    if (count >= digits.size())
        return false;
    const bool up = digits[count] >= '5';
    digits.resize(count);
    if (!up)
        return false;
    // The carry runs left over the nines: 999 cut to two digits goes from 99 to 00 and then to
    // 100, one digit longer than asked.
    for (size_t at = count; at-- > 0;) {
        if (digits[at] != '9') {
            ++digits[at];
            return false;
        }
        digits[at] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

} // namespace

QString PageNumber::fixed(double value, int precision, int decimals, const QString& point) {
    // NaN is shown as zero, and a negative zero loses its sign.
    if (std::isnan(value) || value == 0)
        value = 0;
    const QString zeros(decimals, QLatin1Char('0'));
    if (value == 0)
        return decimals > 0 ? QStringLiteral("0") + point + zeros : QStringLiteral("0");

    int exponent = 0;
    std::string digits = significant(std::fabs(value), precision, exponent);
    const QString sign = std::signbit(value) ? QStringLiteral("-") : QString();
    int integerDigits = exponent + 1;
    if (integerDigits > precision) {
        while (digits.size() > 1 && digits.back() == '0')
            digits.pop_back();
        QString mantissa = QString::fromLatin1(digits.data(), 1);
        if (digits.size() > 1)
            mantissa +=
                point + QString::fromLatin1(digits.data() + 1, qsizetype(digits.size()) - 1);
        return sign + mantissa + QStringLiteral("E") + QString::number(exponent);
    }

    // Digits before the first significant one, then rounding at the last
    // decimal shown.
    if (integerDigits <= 0) {
        // 0.056 has exponent -2, so two zeros go in front: 0056, read as one integer digit and the
        // decimals 056.
        digits.insert(0, size_t(1 - integerDigits), '0');
        integerDigits = 1;
    }
    // With precision 10 and three decimals, 123456789.125 has nine integer digits, so one decimal
    // is kept and two zeros are added: 123456789.100.
    const int kept = std::min(decimals, precision - std::max(exponent + 1, 0));
    if (roundTo(digits, size_t(integerDigits + kept)))
        ++integerDigits;
    digits.resize(size_t(integerDigits + kept), '0');

    QString integer = QString::fromLatin1(digits.data(), integerDigits);
    while (integer.size() > 1 && integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    QString fraction = QString::fromLatin1(digits.data() + integerDigits, kept);
    fraction += zeros.left(decimals - kept);
    // The sign is decided after rounding: -0.001 with two decimals is written 0.00, not -0.00.
    const bool zero =
        integer == QLatin1String("0") && fraction.count(QLatin1Char('0')) == fraction.size();
    QString text = zero ? QString() : sign;
    text += integer;
    if (decimals > 0)
        text += point + fraction;
    return text;
}

} // namespace torvek::exchange
