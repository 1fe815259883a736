#pragma once

#include "reports/words/NounForms.h"
#include "reports/words/WordEnums.h"

#include <QStringView>

namespace torvek::reports::words {

// The words of Russian cardinal numbers in the forms accounting documents use.
class RussianNumerals {
public:
    // "сто" to "девятьсот"; hundreds is 1 to 9.
    static QStringView hundreds(int hundreds, enumPad padeg);
    // "десять" to "двадцать" for 10 to 20, and the round tens up to "девяносто".
    static QStringView tens(int value, enumPad padeg);
    // "ноль" to "девять"; the gender matters for one and two only.
    static QStringView units(int digit, enumPad padeg, enumSex sex);
    // The scale word of a group of three digits: 1 thousand, 2 million, up to
    // 6 quintillion.
    static NounForms scale(int group, enumPad padeg);
};

} // namespace torvek::reports::words
