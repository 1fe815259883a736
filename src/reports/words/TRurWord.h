#pragma once

#include "reports/words/RubleAmount.h"
#include "reports/words/TCustomWord.h"

namespace torvek::reports::words {

// Spells an amount of money in the case Padeg, as printed under a total:
// "Одна тысяча двести тридцать четыре рубля 50 копеек.". The kopecks are two
// digits, or words when NumDecimal is false. Assigning Value splits the
// rounded amount into Trunc (whole rubles) and Frac (kopecks) before OnChange
// is raised; a negative amount is spelled with "Минус" in front and gives a
// negative Trunc (see RubleAmount for the rounding).
class TRurWord : public TCustomWord {
    Q_OBJECT
    // Seen as a double by the property system; C++ callers keep the extended
    // precision.
    Q_PROPERTY(double Value READ Value WRITE setValue NOTIFY OnChange)
    Q_PROPERTY(qint64 Trunc READ Trunc NOTIFY OnChange)
    Q_PROPERTY(quint8 Frac READ Frac NOTIFY OnChange)
    Q_PROPERTY(torvek::reports::words::enumPad Padeg READ Padeg WRITE setPadeg)
    Q_PROPERTY(bool NumDecimal READ NumDecimal WRITE setNumDecimal)

public:
    explicit TRurWord(QObject* parent = nullptr);

    long double Value() const { return amount_; }
    void setValue(long double amount);

    qint64 Trunc() const { return split_.signedRubles(); }
    quint8 Frac() const { return split_.kopecks; }

    using TCustomWord::Padeg;
    using TCustomWord::setPadeg;

    bool NumDecimal() const { return numDecimal_; }
    void setNumDecimal(bool inDigits) { numDecimal_ = inDigits; }

    QString Text() const override;

private:
    long double amount_ = 0;
    RubleAmount split_;
    bool numDecimal_ = true;
};

} // namespace torvek::reports::words
