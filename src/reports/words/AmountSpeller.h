#pragma once

#include "reports/words/RubleAmount.h"
#include "reports/words/WordEnums.h"

#include <QString>

namespace torvek::reports::words {

// Spells an amount of money as printed under a total: rubles in words, kopecks
// as two digits or in words, a capital first letter and a full stop, as in
// "Двадцать один рубль 05 копеек.".
class AmountSpeller {
public:
    static QString spell(const RubleAmount& amount, enumPad padeg, bool kopecksInDigits);
};

} // namespace torvek::reports::words
