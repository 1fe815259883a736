/*
 * Looks up the words of Russian numerals in constant tables indexed by value and by case.
 * hundreds, tens and units return views of string literals, which stay valid for the whole run,
 * while scale builds new strings for the three noun forms. A value becomes an index by subtracting
 * the first value its table holds, and at() throws std::out_of_range when there is no such entry.
 */
#include "RussianNumerals.h"

#include <array>

namespace torvek::reports::words {

namespace {

using Words3 = std::array<const char16_t*, 3>;
using Words6 = std::array<const char16_t*, 6>;

// Hundreds and tens change by three case groups: nominative and accusative;
// genitive, dative and prepositional; instrumental.
int caseGroup(enumPad padeg) {
    // The result is a column of hundredWords, teenWords and roundTenWords, so their columns must
    // keep this order.
    switch (padeg) {
    case wpI:
    case wpV:
        return 0;
    case wpT:
        return 2;
    default:
        return 1;
    }
}

// Row 0 is one hundred, so 300 sits in row 2.
constexpr std::array<Words3, 9> hundredWords{{
    {u"сто", u"ста", u"ста"},
    {u"двести", u"двухсот", u"двуста"},
    {u"триста", u"трехсот", u"триста"},
    {u"четыреста", u"четырехсот", u"четыреста"},
    {u"пятьсот", u"пятисот", u"пятиста"},
    {u"шестьсот", u"шестисот", u"шестиста"},
    {u"семьсот", u"семисот", u"семиста"},
    {u"восемьсот", u"восьмисот", u"восьмиста"},
    {u"девятьсот", u"девятисот", u"девятиста"},
}};

// Row 0 is 10 and row 9 is 19; 20 starts the next table.
constexpr std::array<Words3, 10> teenWords{{
    {u"десять", u"десяти", u"десятью"},
    {u"одиннадцать", u"одиннадцати", u"одиннадцатью"},
    {u"двенадцать", u"двенадцати", u"двенадцатью"},
    {u"тринадцать", u"тринадцати", u"тринадцатью"},
    {u"четырнадцать", u"четырнадцати", u"четырнадцатью"},
    {u"пятнадцать", u"пятнадцати", u"пятнадцатью"},
    {u"шестнадцать", u"шестнадцати", u"шестнадцатью"},
    {u"семнадцать", u"семнадцати", u"семнадцатью"},
    {u"восемнадцать", u"восемнадцати", u"восемнадцатью"},
    {u"девятнадцать", u"девятнадцати", u"девятнадцатью"},
}};

// 20 to 90.
constexpr std::array<Words3, 8> roundTenWords{{
    {u"двадцать", u"двадцати", u"двадцатью"},
    {u"тридцать", u"тридцати", u"тридцатью"},
    {u"сорок", u"сорока", u"сорока"},
    {u"пятьдесят", u"пятидесяти", u"пятидесятью"},
    {u"шестьдесят", u"шестидесяти", u"шестидесятью"},
    {u"семьдесят", u"семидесяти", u"семидесятью"},
    {u"восемьдесят", u"восьмидесяти", u"восьмидесятью"},
    {u"девяносто", u"девяноста", u"девяноста"},
}};

// Columns in the order of enumPad.
constexpr Words6 zero{u"ноль", u"ноля", u"ноль", u"нолю", u"нолем", u"ноле"};
// Masculine and neuter differ in the nominative and accusative alone; the feminine has its own
// form in every case.
constexpr Words6 oneMasculine{u"один", u"одного", u"один", u"одному", u"одним", u"одном"};
constexpr Words6 oneFeminine{u"одна", u"одной", u"одну", u"одной", u"одной", u"одной"};
constexpr Words6 oneNeuter{u"одно", u"одного", u"одно", u"одному", u"одним", u"одном"};
// Serves the neuter too; the feminine differs from it in the nominative and accusative.
constexpr Words6 twoMasculine{u"два", u"двух", u"два", u"двум", u"двумя", u"двух"};
constexpr Words6 twoFeminine{u"две", u"двух", u"две", u"двум", u"двумя", u"двух"};
// Row 0 is three. These digits have one form for all genders.
constexpr std::array<Words6, 7> threeToNine{{
    {u"три", u"трех", u"три", u"трем", u"тремя", u"трех"},
    {u"четыре", u"четырех", u"четыре", u"четырем", u"четырьмя", u"четырех"},
    {u"пять", u"пяти", u"пять", u"пяти", u"пятью", u"пяти"},
    {u"шесть", u"шести", u"шесть", u"шести", u"шестью", u"шести"},
    {u"семь", u"семи", u"семь", u"семи", u"семью", u"семи"},
    {u"восемь", u"восьми", u"восемь", u"восьми", u"восемью", u"восьми"},
    {u"девять", u"девяти", u"девять", u"девяти", u"девятью", u"девяти"},
}};

// Rows in the order of enumPad. The accusative of "тысяча" is "тысячу".
constexpr std::array<Words3, 6> thousandWords{{
    {u"тысяча", u"тысячи", u"тысяч"},
    {u"тысячи", u"тысяч", u"тысяч"},
    {u"тысячу", u"тысячи", u"тысяч"},
    {u"тысяче", u"тысячам", u"тысячам"},
    {u"тысячей", u"тысячами", u"тысячами"},
    {u"тысяче", u"тысячах", u"тысячах"},
}};

// Million and the higher scales are masculine nouns with the same endings.
constexpr std::array<const char16_t*, 5> largeScaleStems{u"миллион", u"миллиард", u"триллион",
                                                         u"квадриллион", u"квинтиллион"};
// Rows in the order of enumPad, columns for one, for two to four and for more. The genitive row
// turns "миллион" into "миллиона", "миллионов", "миллионов".
constexpr std::array<Words3, 6> largeScaleEndings{{
    {u"", u"а", u"ов"},
    {u"а", u"ов", u"ов"},
    {u"", u"а", u"ов"},
    {u"у", u"ам", u"ам"},
    {u"ом", u"ами", u"ами"},
    {u"е", u"ах", u"ах"},
}};

} // namespace

QStringView RussianNumerals::hundreds(int hundreds, enumPad padeg) {
    return hundredWords.at(hundreds - 1).at(caseGroup(padeg));
}

QStringView RussianNumerals::tens(int value, enumPad padeg) {
    // 15 takes row 5 of teenWords; 20 takes row 0 of roundTenWords and 90 row 7.
    const Words3& words = value < 20 ? teenWords.at(value - 10) : roundTenWords.at(value / 10 - 2);
    return words.at(caseGroup(padeg));
}

QStringView RussianNumerals::units(int digit, enumPad padeg, enumSex sex) {
    const Words6* words = nullptr;
    switch (digit) {
    case 0:
        words = &zero;
        break;
    case 1:
        // A gender other than wsMan and wsWoman gets the neuter word.
        words = sex == wsMan ? &oneMasculine : sex == wsWoman ? &oneFeminine : &oneNeuter;
        break;
    case 2:
        words = sex == wsWoman ? &twoFeminine : &twoMasculine;
        break;
    default:
        // 3 takes row 0 and 9 row 6; a digit outside 0 to 9 throws here.
        words = &threeToNine.at(digit - 3);
        break;
    }
    // The enumPad value is itself the column, so the enum and the table columns have to change
    // together.
    return words->at(padeg);
}

NounForms RussianNumerals::scale(int group, enumPad padeg) {
    // Thousand is stored as whole words, because its feminine endings do not fit the masculine
    // table.
    if (group == 1) {
        const Words3& words = thousandWords.at(padeg);
        return {QString::fromUtf16(words[0]), QString::fromUtf16(words[1]),
                QString::fromUtf16(words[2])};
    }
    // Group 2 takes the first stem, million, and group 6 the last. Group 0 has no scale word and
    // throws.
    const QString stem = QString::fromUtf16(largeScaleStems.at(group - 2));
    const Words3& endings = largeScaleEndings.at(padeg);
    return {stem + QString::fromUtf16(endings[0]), stem + QString::fromUtf16(endings[1]),
            stem + QString::fromUtf16(endings[2])};
}

} // namespace torvek::reports::words
