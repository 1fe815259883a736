#pragma once

#include <QtGlobal>

namespace torvek::reports::words {

// An amount of money split into whole rubles and kopecks.
//
// The amount is rounded to the kopeck, halves away from zero, as written in
// decimal: amounts under a trillion rubles are first read to 15 significant
// digits, the precision of the double columns they come from, so that 0.995 or
// 12.345, whose binary forms lie just below the half kopeck, round up. Larger
// amounts round from their binary value. An amount beyond the 64-bit range of
// rubles becomes the nearest end of that range with no kopecks; not-a-number
// counts as zero.
struct RubleAmount {
    bool negative = false; // only when the rounded amount is not zero
    quint64 rubles = 0;    // magnitude; 2^63 for the smallest negative amount
    quint8 kopecks = 0;

    static RubleAmount split(long double amount);

    qint64 signedRubles() const;
};

} // namespace torvek::reports::words
