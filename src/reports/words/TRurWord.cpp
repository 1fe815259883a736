/*
 * Splits an amount once, when it is assigned, and keeps the result, so a read of Text just spells
 * the stored rubles and kopecks.
 */
#include "TRurWord.h"

#include "reports/words/AmountSpeller.h"

namespace torvek::reports::words {

TRurWord::TRurWord(QObject* parent) : TCustomWord(parent) {}

void TRurWord::setValue(long double amount) {
    if (amount == amount_)
        return;
    amount_ = amount;
    split_ = RubleAmount::split(amount);
    Q_EMIT OnChange();
}

QString TRurWord::Text() const {
    return AmountSpeller::spell(split_, Padeg(), numDecimal_);
}

} // namespace torvek::reports::words
