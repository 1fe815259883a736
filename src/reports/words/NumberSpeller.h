#pragma once

#include "reports/words/NounForms.h"
#include "reports/words/WordEnums.h"

#include <QString>

namespace torvek::reports::words {

// Spells a whole number in Russian words, in a grammatical case, with the
// gender of its counted noun and that noun in the form the number takes.
class NumberSpeller {
public:
    // With a mask the number is written in digits through it (see NumberMask)
    // and followed by the noun only when a form for one is given. A negative
    // number in words starts with "минус".
    static QString spell(qint64 number, enumPad padeg, enumSex sex, const NounForms& nouns,
                         const QString& mask);

    // The words of a magnitude (up to 2^64 - 1) and its noun, without a sign.
    static QString spellMagnitude(quint64 magnitude, enumPad padeg, enumSex sex,
                                  const NounForms& nouns);

private:
    static QString words(quint64 magnitude, enumPad padeg, enumSex sex);
    static QString groupWords(int group, enumPad padeg, enumSex sex);
};

} // namespace torvek::reports::words
