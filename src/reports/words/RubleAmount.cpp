#include "RubleAmount.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace torvek::reports::words {

namespace {

constexpr quint64 largestNegativeRubles = quint64(1) << 63;
constexpr quint64 largestPositiveRubles = largestNegativeRubles - 1;

// Decimals to read before rounding to the kopeck: 15 significant digits, but
// never fewer than three decimals; from a trillion rubles up, enough decimals
// to show every binary digit of an extended float of that size.
int decimalsToRead(long double magnitude) {
    if (magnitude == 0)
        return 3;
    const int integerDigits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    if (integerDigits > 12)
        return 24;
    return std::min(15 - integerDigits, 24);
}

RubleAmount roundToKopeck(long double magnitude) {
    char text[64];
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::fixed,
                                    decimalsToRead(magnitude))
                          .ptr;
    const std::string_view digits(text, static_cast<size_t>(end - text));
    const size_t point = digits.find('.');

    RubleAmount amount;
    std::from_chars(digits.data(), digits.data() + point, amount.rubles);
    int kopecks = (digits[point + 1] - '0') * 10 + (digits[point + 2] - '0');
    if (digits[point + 3] >= '5')
        ++kopecks;
    if (kopecks == 100) {
        kopecks = 0;
        ++amount.rubles;
    }
    amount.kopecks = static_cast<quint8>(kopecks);
    return amount;
}

} // namespace

RubleAmount RubleAmount::split(long double amount) {
    if (std::isnan(amount))
        return {};
    const bool negative = std::signbit(amount);
    const long double magnitude = std::fabs(amount);
    const quint64 limit = negative ? largestNegativeRubles : largestPositiveRubles;
    RubleAmount result{negative, limit, 0};
    if (magnitude < 0x1p63L) {
        result = roundToKopeck(magnitude);
        // Only where a long double carries digits below the kopeck this high.
        if (result.rubles > limit)
            result = {negative, limit, 0};
    }
    result.negative = negative && (result.rubles != 0 || result.kopecks != 0);
    return result;
}

qint64 RubleAmount::signedRubles() const {
    return static_cast<qint64>(negative ? 0 - rubles : rubles);
}

} // namespace torvek::reports::words
