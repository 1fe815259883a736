#include "AmountSpeller.h"

#include "reports/words/NumberSpeller.h"

#include <array>

namespace torvek::reports::words {

namespace {

using Forms = std::array<const char16_t*, 3>;

// Rows in the order of enumPad; accusative "копейку" as in "одну копейку".
constexpr std::array<Forms, 6> rubleWords{{
    {u"рубль", u"рубля", u"рублей"},
    {u"рубля", u"рублей", u"рублей"},
    {u"рубль", u"рубля", u"рублей"},
    {u"рублю", u"рублям", u"рублям"},
    {u"рублем", u"рублями", u"рублями"},
    {u"рубле", u"рублях", u"рублях"},
}};
constexpr std::array<Forms, 6> kopeckWords{{
    {u"копейка", u"копейки", u"копеек"},
    {u"копейки", u"копеек", u"копеек"},
    {u"копейку", u"копейки", u"копеек"},
    {u"копейке", u"копейкам", u"копейкам"},
    {u"копейкой", u"копейками", u"копейками"},
    {u"копейке", u"копейках", u"копейках"},
}};

// After a number that ends in a zero group ("ноль", "тысяча", "два миллиона")
// the noun stands in the genitive plural in every case: "нолем рублей",
// "одной тысячей рублей", "двум тысячам рублей".
NounForms formsFor(const std::array<Forms, 6>& table, enumPad padeg, quint64 part) {
    if (part % 1000 == 0) {
        const QString genitivePlural = QString::fromUtf16(table.at(wpR)[2]);
        return {genitivePlural, genitivePlural, genitivePlural};
    }
    const Forms& forms = table.at(padeg);
    return {QString::fromUtf16(forms[0]), QString::fromUtf16(forms[1]),
            QString::fromUtf16(forms[2])};
}

} // namespace

QString AmountSpeller::spell(const RubleAmount& amount, enumPad padeg, bool kopecksInDigits) {
    const QString rubles = NumberSpeller::spellMagnitude(
        amount.rubles, padeg, wsMan, formsFor(rubleWords, padeg, amount.rubles));
    const QString kopecks = NumberSpeller::spell(
        amount.kopecks, padeg, wsWoman, formsFor(kopeckWords, padeg, amount.kopecks),
        kopecksInDigits ? QStringLiteral("%2.2d") : QString());
    QString text = (rubles + u' ' + kopecks).trimmed();
    if (amount.negative)
        text.prepend(QStringLiteral("минус "));
    text[0] = text[0].toUpper();
    return text + u'.';
}

} // namespace torvek::reports::words
