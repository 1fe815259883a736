/*
 * Formats numbers by rounding their decimal digits as text instead of using binary arithmetic.
 * format() counts the places in a mask and fixed() names them directly; both go through rounded(),
 * which gets the digits from roundedDigits() and then trims, pads, signs and joins the two parts.
 */
#include "NumberFormat.h"

#include "platform/os/SystemNumbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace torvek::reports {

namespace {

constexpr int significantDigits = 15;

// The decimal digits of the magnitude rounded to `decimals` places, and how
// many of them stand before the point.
struct Digits {
    std::string digits;
    int integerDigits = 0;
};

// For 2.675 and two decimals the mantissa is 267500000000000 with exponent 0, so three digits are
// kept; the next one is 5, which turns 267 into 268.
Digits roundedDigits(double magnitude, int decimals) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                      std::chars_format::scientific, significantDigits - 1);
    const std::string written(text, result.ptr);
    const size_t exponentAt = written.find('e');
    std::string mantissa = written.substr(0, exponentAt);
    mantissa.erase(1, 1); // the point after the first digit
    const int exponent = std::stoi(written.substr(exponentAt + 1));

    Digits out;
    out.integerDigits = exponent + 1;
    const int kept = out.integerDigits + decimals;
    // The first significant digit lies more than one place beyond the last decimal shown, so it
    // cannot round up: 0.001 to one decimal gives zero.
    if (kept < 0)
        return {std::string(size_t(decimals), '0'), 0};
    out.digits = mantissa.substr(0, size_t(std::min(kept, significantDigits)));
    // Places beyond the 15 known digits are filled with zeros.
    out.digits.append(size_t(std::max(0, kept - significantDigits)), '0');
    if (kept < significantDigits && mantissa[size_t(kept)] >= '5') {
        // Carries through trailing nines. When all kept digits are nines, or none are kept, a new
        // leading 1 is added: 9.996 becomes 10.00, and 0.06 to one decimal becomes 0.1.
        int at = kept - 1;
        for (; at >= 0 && out.digits[size_t(at)] == '9'; --at)
            out.digits[size_t(at)] = '0';
        if (at >= 0) {
            ++out.digits[size_t(at)];
        } else {
            out.digits.insert(out.digits.begin(), '1');
            ++out.integerDigits;
        }
    }
    return out;
}

} // namespace

QString NumberFormat::format(double value, const QString& mask) {
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? mask : mask.left(point);
    const QString decimalPart = point < 0 ? QString() : mask.mid(point + 1);
    return rounded(value, int(decimalPart.count(QLatin1Char('0'))),
                   int(decimalPart.count(QLatin1Char('#'))),
                   int(integerPart.count(QLatin1Char('0'))));
}

QString NumberFormat::fixed(double value, int decimals) {
    return rounded(value, decimals, 0, 1);
}

QString NumberFormat::rounded(double value, int decimals, int optionalDecimals, int integerDigits) {
    if (std::isnan(value))
        value = 0;
    const int shown = decimals + optionalDecimals;
    const Digits rounded = roundedDigits(std::fabs(value), shown);

    const qsizetype integerCount = std::max(0, rounded.integerDigits);
    QString integer = QString::fromLatin1(rounded.digits.data(), integerCount);
    QString fraction = QString::fromLatin1(rounded.digits.data() + integerCount,
                                           qsizetype(rounded.digits.size()) - integerCount);
    // Restores zeros after the point that the digits leave out: 0.05 arrives as "5" and becomes
    // "05".
    fraction = fraction.rightJustified(shown, QLatin1Char('0'));
    while (fraction.size() > decimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Zero brings its own "0" digit; it is dropped so that the mask alone decides how many integer
    // places are padded.
    while (integer.startsWith(QLatin1Char('0')))
        integer.remove(0, 1);
    integer = integer.rightJustified(integerDigits, QLatin1Char('0'));

    // Tests the rounded digits, not the value, so -0.001 to two decimals prints without a sign.
    const bool zero = !std::any_of(rounded.digits.begin(), rounded.digits.end(),
                                   [](char digit) { return digit != '0'; });
    QString text = (std::signbit(value) && !zero) ? QStringLiteral("-") : QString();
    text += integer;
    if (!fraction.isEmpty())
        text += os::SystemNumbers::decimalSeparator() + fraction;
    return text;
}

} // namespace torvek::reports
