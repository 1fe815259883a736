/*
 * Turns a signed number into digits or words in steps. spell takes off the sign and picks the mask
 * or the words, spellMagnitude adds the noun, words cuts the magnitude into groups of three
 * digits, and groupWords spells one group from the tables of RussianNumerals. No state is kept
 * between calls.
 */
#include "NumberSpeller.h"

#include "reports/words/NumberMask.h"
#include "reports/words/RussianNumerals.h"

#include <QStringList>

#include <array>

namespace torvek::reports::words {

QString NumberSpeller::spell(qint64 number, enumPad padeg, enumSex sex, const NounForms& nouns,
                             const QString& mask) {
    // Well defined for the smallest 64-bit number too.
    const auto bits = static_cast<quint64>(number);
    // Unsigned subtraction wraps, so -5, held as 2^64 - 5, gives 5.
    const quint64 magnitude = number < 0 ? 0 - bits : bits;
    if (!mask.isEmpty()) {
        // The mask gets the signed number, while the noun form follows the magnitude.
        const QString digits = NumberMask::apply(mask, number);
        return nouns.one.isEmpty() ? digits : digits + u' ' + nouns.forNumber(magnitude);
    }
    const QString text = spellMagnitude(magnitude, padeg, sex, nouns);
    return number < 0 ? QStringLiteral("минус ") + text : text;
}

QString NumberSpeller::spellMagnitude(quint64 magnitude, enumPad padeg, enumSex sex,
                                      const NounForms& nouns) {
    // words returns an empty string for zero, as its loop finds no groups.
    const QString numberWords = magnitude == 0 ? RussianNumerals::units(0, padeg, sex).toString()
                                               : words(magnitude, padeg, sex);
    // Trimming drops the space left when the noun form is empty.
    return (numberWords + u' ' + nouns.forNumber(magnitude)).trimmed();
}

QString NumberSpeller::words(quint64 magnitude, enumPad padeg, enumSex sex) {
    // Groups of three digits from the right: units, thousands, millions, ...
    std::array<int, 7> groups{};
    // Seven groups are enough: 2^64 - 1 has twenty digits.
    int count = 0;
    for (quint64 rest = magnitude; rest > 0; rest /= 1000)
        groups.at(count++) = static_cast<int>(rest % 1000);

    QStringList pieces;
    for (int group = count - 1; group >= 0; --group) {
        const int value = groups.at(group);
        // 1 000 005 skips its empty thousands together with their scale word: "один миллион пять".
        if (value == 0)
            continue;
        // Thousands are feminine, millions and higher masculine.
        const enumSex groupSex = group == 0 ? sex : group == 1 ? wsWoman : wsMan;
        pieces << groupWords(value, padeg, groupSex);
        if (group > 0)
            pieces << RussianNumerals::scale(group, padeg).forNumber(value);
    }
    return pieces.join(u' ');
}

QString NumberSpeller::groupWords(int group, enumPad padeg, enumSex sex) {
    const int hundreds = group / 100;
    const int lastTwo = group % 100;
    const int tens = lastTwo / 10;
    const int units = group % 10;

    QStringList pieces;
    if (hundreds != 0)
        pieces << RussianNumerals::hundreds(hundreds, padeg).toString();
    // 115 leaves 15, a single word; 45 goes to the other branch for "сорок" and "пять".
    if (lastTwo >= 10 && lastTwo <= 20) {
        pieces << RussianNumerals::tens(lastTwo, padeg).toString();
    } else {
        if (tens != 0)
            pieces << RussianNumerals::tens(tens * 10, padeg).toString();
        if (units != 0)
            pieces << RussianNumerals::units(units, padeg, sex).toString();
    }
    return pieces.join(u' ');
}

} // namespace torvek::reports::words
