/*
 * Passes the stored number, case, gender, noun forms and mask to NumberSpeller on each read.
 */
#include "TWord.h"

#include "reports/words/NumberSpeller.h"

namespace torvek::reports::words {

TWord::TWord(QObject* parent) : TCustomWord(parent) {}

QString TWord::Text() const {
    return NumberSpeller::spell(Value(), Padeg(), sex_, nouns_, mask_);
}

} // namespace torvek::reports::words
