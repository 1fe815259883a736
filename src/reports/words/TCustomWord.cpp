/*
 * Stores the integer before raising OnChange, so a connected slot reads the new value.
 */
#include "TCustomWord.h"

namespace torvek::reports::words {

TCustomWord::TCustomWord(QObject* parent) : QObject(parent) {}

void TCustomWord::setValue(qint64 value) {
    if (value == value_)
        return;
    value_ = value;
    Q_EMIT OnChange();
}

} // namespace torvek::reports::words
