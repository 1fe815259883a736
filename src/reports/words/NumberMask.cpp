/*
 * Formats a number by one of two routes, chosen by whether the mask holds a "%". The printf route
 * copies plain text and hands each "%" to parseConversion, which builds a new format string from
 * the parts it recognises; the mask itself never reaches snprintf. The template route splits off
 * the sign and fills the places from right to left.
 */
#include "NumberMask.h"

#include <cstdio>
#include <string>

namespace torvek::reports::words {

namespace {

// One integer conversion at the start of a mask, rewritten for a long long
// argument; length is 0 when the mask does not start with one.
struct IntegerConversion {
    qsizetype length = 0;
    std::string format;
    bool isSigned = false;
};

// Keeps a width or precision at 999 at most, which bounds the length of the printed text.
constexpr int maxNumberDigits = 3;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

IntegerConversion parseConversion(QStringView mask) {
    // Past the end this gives a null character, which matches none of the tests below, so parsing
    // stops there by itself.
    auto at = [mask](qsizetype i) { return i < mask.size() ? mask[i] : QChar(); };
    std::string format = "%";
    qsizetype i = 1;
    bool alternate = false;
    while (QStringView(u"-+ #0").contains(at(i))) {
        alternate = alternate || at(i) == u'#';
        format += char(at(i++).unicode());
    }
    auto copyNumber = [&] {
        // No digits at all is fine, as width and precision may be left out; a fourth digit refuses
        // the whole conversion.
        for (int digits = 0; isAsciiDigit(at(i)); ++digits) {
            if (digits == maxNumberDigits)
                return false;
            format += char(at(i++).unicode());
        }
        return true;
    };
    if (!copyNumber())
        return {};
    if (at(i) == u'.') {
        format += '.';
        ++i;
        if (!copyNumber())
            return {};
    }
    // The argument is always 64-bit, so any length modifier is dropped.
    while (QStringView(u"hlLqjzt").contains(at(i)))
        ++i;
    const QChar conversion = at(i);
    const bool isSigned = conversion == u'd' || conversion == u'i';
    // "#" is defined for the octal and hexadecimal forms only.
    if (!QStringView(u"diuxXo").contains(conversion) ||
        (alternate && (isSigned || conversion == u'u')))
        return {};
    format += "ll";
    format += char(conversion.unicode());
    // The length runs from the "%" through the conversion letter, dropped modifiers included:
    // "%05hd" has length 5 and becomes "%05lld".
    return {i + 1, format, isSigned};
}

// The first call only measures. The second may write size + 1 characters, because a string keeps
// room for its terminator. Integer must be a 64-bit long long type to match the "ll" in the
// format.
template <typename Integer> QString printInteger(const std::string& format, Integer value) {
    const int size = std::snprintf(nullptr, 0, format.c_str(), value);
    std::string text(static_cast<size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, format.c_str(), value);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString NumberMask::apply(const QString& mask, qint64 number) {
    return mask.contains(u'%') ? printfStyle(mask, number) : digitTemplate(mask, number);
}

QString NumberMask::printfStyle(const QString& mask, qint64 number) {
    QString text;
    qsizetype i = 0;
    while (i < mask.size()) {
        if (mask[i] != u'%') {
            text += mask[i++];
            continue;
        }
        if (i + 1 < mask.size() && mask[i + 1] == u'%') {
            text += u'%';
            i += 2;
            continue;
        }
        const IntegerConversion conversion = parseConversion(QStringView(mask).sliced(i));
        if (conversion.length == 0) {
            // Only the "%" is copied; what follows it is then read as ordinary text.
            text += mask[i++];
            continue;
        }
        // The unsigned forms show a negative number as its 64-bit pattern, so -1 through "%x"
        // gives sixteen "f".
        text += conversion.isSigned
                    ? printInteger(conversion.format, static_cast<long long>(number))
                    : printInteger(conversion.format, static_cast<unsigned long long>(number));
        i += conversion.length;
    }
    return text;
}

QString NumberMask::digitTemplate(const QString& mask, qint64 number) {
    QString digits = QString::number(number);
    // The sign is cut from the text instead of negating the number, which would overflow for the
    // smallest qint64.
    const QString sign = number < 0 ? digits.first(1) : QString();
    digits.remove(0, sign.size());

    auto isPlace = [](QChar c) { return c == u'0' || c == u'#'; };
    qsizetype first = 0;
    while (first < mask.size() && !isPlace(mask[first]))
        ++first;
    if (first == mask.size())
        return mask + sign + digits;
    qsizetype last = mask.size() - 1;
    while (!isPlace(mask[last]))
        --last;

    // Built from the right; separators wait until something shows to their left.
    QString body;
    QString pendingSeparators;
    qsizetype unplaced = digits.size();
    // "# ##0" turns 1234567 into "1234 567", with the leftover "123" put in front, and 45 into
    // "45", where the space is dropped.
    for (qsizetype i = last; i >= first; --i) {
        const QChar c = mask[i];
        if (!isPlace(c)) {
            pendingSeparators.prepend(c);
            continue;
        }
        // Skipped without clearing the separators, as a "0" further left may still need them:
        // "0-##" turns 5 into "0-5".
        if (unplaced == 0 && c == u'#')
            continue;
        body.prepend(pendingSeparators);
        body.prepend(unplaced > 0 ? digits[--unplaced] : QChar(u'0'));
        pendingSeparators.clear();
    }
    if (unplaced > 0)
        body.prepend(digits.first(unplaced) + pendingSeparators);
    // The sign follows the copied beginning of the mask: "№ 000" turns -5 into "№ -005".
    return mask.first(first) + sign + body + mask.sliced(last + 1);
}

} // namespace torvek::reports::words
