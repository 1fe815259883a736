/*
 * Chooses by the last two digits, since 10 to 20 take the form for many whatever their last digit:
 * 21 gives `one`, 111 gives `many`.
 */
#include "NounForms.h"

namespace torvek::reports::words {

const QString& NounForms::forNumber(quint64 magnitude) const {
    const quint64 lastTwo = magnitude % 100;
    const quint64 last = magnitude % 10;
    const bool teen = lastTwo >= 10 && lastTwo <= 20;
    if (!teen && last == 1)
        return one;
    if (!teen && last >= 2 && last <= 4)
        return twoToFour;
    return many.isEmpty() ? twoToFour : many;
}

} // namespace torvek::reports::words
