/*
 * Goes through a word once and pairs each vowel with the one before it. breakBetween proposes one
 * position for the pair and acceptable drops it when a part would be too short. A character that
 * is no Russian letter forgets the previous vowel, so no pair reaches across it.
 */
#include "Syllables.h"

namespace torvek::reports::layout {

namespace {

enum class Kind { Vowel, Consonant, Sign, Other };

Kind kindOf(QChar letter) {
    const char16_t lower = letter.toLower().unicode();
    // "ё" lies outside the range from "а" to "я" in Unicode, so it is tested first.
    if (lower == u'ё')
        return Kind::Vowel;
    if (lower < u'а' || lower > u'я')
        return Kind::Other;
    switch (lower) {
    case u'а':
    case u'е':
    case u'и':
    case u'о':
    case u'у':
    case u'ы':
    case u'э':
    case u'ю':
    case u'я':
        return Kind::Vowel;
    case u'ь':
    case u'ъ':
    case u'й':
        return Kind::Sign;
    default:
        return Kind::Consonant;
    }
}

// The break between two vowels at `first` and `second` with only Russian
// consonants and signs between them.
int breakBetween(QStringView word, int first, int second) {
    int lastSign = -1;
    for (int at = first + 1; at < second; ++at) {
        if (kindOf(word[at]) == Kind::Sign)
            lastSign = at;
    }
    if (lastSign >= 0)
        return lastSign + 1;
    // In "вода" the vowels at 1 and 3 enclose one consonant, giving 2, "во-да". In "сестра" those
    // at 1 and 5 enclose three, giving 3, "сес-тра".
    const int consonants = second - first - 1;
    return consonants <= 1 ? first + 1 : first + 2;
}

bool hasVowel(QStringView part) {
    for (QChar letter : part) {
        if (kindOf(letter) == Kind::Vowel)
            return true;
    }
    return false;
}

bool acceptable(QStringView word, int at) {
    // "яма" gives position 1, which is refused here. The range is tested first, so word[at] is
    // read only inside the word.
    if (at < 2 || at > word.size() - 2 || kindOf(word[at]) == Kind::Sign)
        return false;
    return hasVowel(word.first(at)) && hasVowel(word.sliced(at));
}

} // namespace

QList<int> Syllables::breaks(QStringView word) {
    QList<int> found;
    int previousVowel = -1;
    for (int at = 0; at < word.size(); ++at) {
        const Kind kind = kindOf(word[at]);
        if (kind == Kind::Other) {
            previousVowel = -1;
            continue;
        }
        if (kind != Kind::Vowel)
            continue;
        if (previousVowel >= 0) {
            const int position = breakBetween(word, previousVowel, at);
            if (acceptable(word, position))
                found << position;
        }
        previousVowel = at;
    }
    return found;
}

} // namespace torvek::reports::layout
