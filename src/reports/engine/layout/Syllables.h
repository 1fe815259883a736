#pragma once

#include <QList>
#include <QStringView>

namespace torvek::reports::layout {

// Where a Russian word may be carried over to the next line with a hyphen,
// by the syllables: between two vowels, before the one consonant between
// two vowels, after the first of several ("сес-тра", "кам-ни"), never before
// "ь", "ъ" or "й" and never apart from them ("боль-шой", "подъ-езд", "вой-
// на"). Both parts keep a vowel and at least two letters, so no letter is
// left alone. Letters of other alphabets, digits and signs give no breaks
// and stop the syllables at their place.
class Syllables {
public:
    // Positions from 1 to the word's length - 1: a hyphen may stand before
    // the letter at each, in ascending order.
    static QList<int> breaks(QStringView word);
};

} // namespace torvek::reports::layout
