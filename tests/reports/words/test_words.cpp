// The amounts-in-words components: whole numbers in every case and gender
// with counted nouns and masks, ruble amounts with their rounding and split,
// and the component behaviour of Value, OnChange and Text.
#include "reports/words/dcWords.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace torvek::reports::words;

namespace {

// Two tables feed two drivers: numberInWords sets up a TWord from each row and compares its Text,
// and amountInWords does so for TRurWord and also compares the Trunc and Frac split. A row lambda
// in each table supplies defaults, so a row names just what departs from the plain nominative. The
// later tests treat the components as Qt objects: their initial state, when OnChange is raised,
// what a handler sees at that moment, and access by property name. Expected texts are written out
// in full, apart from the 64-bit edges, which both tables take from shared constants.
constexpr qint64 largest = std::numeric_limits<qint64>::max();
constexpr qint64 smallest = std::numeric_limits<qint64>::min();

// In lower case, as TWord gives it; the ruble table capitalises it. The groups are 9 223 372 036
// 854 775 807, so 036 reads "тридцать шесть миллиардов".
const QString largestInWords = QStringLiteral(
    "девять квинтиллионов двести двадцать три квадриллиона триста семьдесят два триллиона "
    "тридцать шесть миллиардов восемьсот пятьдесят четыре миллиона семьсот семьдесят пять "
    "тысяч восемьсот семь");
// One more than the largest value, ending in 808. This magnitude has no positive qint64, so an
// implementation cannot reach it by simply negating the number.
const QString smallestMagnitudeInWords = QStringLiteral(
    "девять квинтиллионов двести двадцать три квадриллиона триста семьдесят два триллиона "
    "тридцать шесть миллиардов восемьсот пятьдесят четыре миллиона семьсот семьдесят пять "
    "тысяч восемьсот восемь");

// The order is fixed by the driver, which passes the entries to setWordFor1, setWordFor234 and
// setWordFor05_9 in turn.
const QStringList rubles{QStringLiteral("рубль"), QStringLiteral("рубля"),
                         QStringLiteral("рублей")};
const QStringList pieces{QStringLiteral("штука"), QStringLiteral("штуки"), QStringLiteral("штук")};
// TWord uses the noun forms as given and does not decline them, so a caller wanting another case
// supplies that case's forms.
const QStringList piecesAccusative{QStringLiteral("штуку"), QStringLiteral("штуки"),
                                   QStringLiteral("штук")};
const QStringList kopecks{QStringLiteral("копейка"), QStringLiteral("копейки"),
                          QStringLiteral("копеек")};

QString capitalised(QString text) {
    // The text must not be empty, since its first character is accessed unconditionally. It is a
    // copy, so the shared constant stays in lower case.
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

class TestWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberInWords_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<enumPad>("padeg");
        QTest::addColumn<enumSex>("sex");
        QTest::addColumn<QStringList>("nouns");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        // The expected text comes third so that the parameters after it can have defaults; the
        // body puts the values back into column order.
        auto row = [](const char* name, qint64 value, const QString& expected, enumPad padeg = wpI,
                      enumSex sex = wsMan, const QStringList& nouns = {},
                      const QString& mask = {}) {
            QTest::newRow(name) << value << padeg << sex << nouns << mask << expected;
        };

        // Bare numbers, nominative masculine.
        row("0", 0, "ноль");
        row("2", 2, "два");
        row("10", 10, "десять");
        // Numbers from 11 to 19 are single words, not a ten plus a unit, so the last two digits
        // have to be looked at together.
        row("11", 11, "одиннадцать");
        row("19", 19, "девятнадцать");
        row("20 one word", 20, "двадцать");
        row("21", 21, "двадцать один");
        row("40", 40, "сорок");
        row("99", 99, "девяносто девять");
        row("100", 100, "сто");
        row("101", 101, "сто один");
        row("110", 110, "сто десять");
        row("112", 112, "сто двенадцать");
        row("120", 120, "сто двадцать");
        row("999", 999, "девятьсот девяносто девять");
        // An empty units group adds nothing: "ноль" is spoken just when the whole number is zero.
        row("1000 no units part", 1000, "одна тысяча");
        // Two genders in one number: the thousand is feminine, "одна", while the final 1 takes the
        // gender asked for, here masculine "один".
        row("1001", 1001, "одна тысяча один");
        row("2000", 2000, "две тысячи");
        row("5000", 5000, "пять тысяч");
        row("11000", 11000, "одиннадцать тысяч");
        // The scale word follows its own group as a counted noun does: 21 gives "тысяча", while 11
        // above gives "тысяч".
        row("21000", 21000, "двадцать одна тысяча");
        row("22000", 22000, "двадцать две тысячи");
        row("1000000 masculine", 1000000, "один миллион");
        row("2000000", 2000000, "два миллиона");
        row("5000000", 5000000, "пять миллионов");
        row("1001001", 1001001, "один миллион одна тысяча один");
        // The groups are 1, 000, 001 and 000. The empty millions and units leave neither a scale
        // word nor a double blank.
        row("zero groups skipped", 1000001000, "один миллиард одна тысяча");
        row("1e9", 1000000000, "один миллиард");
        row("2e9", 2000000000, "два миллиарда");
        row("1e12", 1000000000000, "один триллион");
        row("1e15", 1000000000000000, "один квадриллион");
        row("1e18", 1000000000000000000, "один квинтиллион");
        row("largest 64-bit", largest, largestInWords);
        // The sign is a separate word in front of the magnitude.
        row("smallest 64-bit", smallest, "минус " + smallestMagnitudeInWords);
        row("negative", -5, "минус пять");

        // Genders of the counted noun; thousands stay feminine, millions masculine.
        row("1 feminine", 1, "одна", wpI, wsWoman);
        row("1 neuter", 1, "одно", wpI, wsNone);
        row("2 feminine", 2, "две", wpI, wsWoman);
        row("2 neuter", 2, "два", wpI, wsNone);
        // The word for 12 has no gender although the number ends in 2; 22 in the next row does,
        // through its separate unit.
        row("12 feminine", 12, "двенадцать", wpI, wsWoman);
        row("22 feminine", 22, "двадцать две", wpI, wsWoman);
        // The requested gender reaches the units group alone: "одна" still belongs to the
        // thousand, and "одно" is the neuter unit.
        row("1001 neuter", 1001, "одна тысяча одно", wpI, wsNone);
        row("2000002 feminine", 2000002, "два миллиона две", wpI, wsWoman);

        // The six cases.
        row("0 genitive", 0, "ноля", wpR);
        // Zero declines like a noun, and its accusative equals the nominative.
        row("0 accusative", 0, "ноль", wpV);
        row("0 dative", 0, "нолю", wpD);
        row("0 instrumental", 0, "нолем", wpT);
        row("0 prepositional", 0, "ноле", wpP);
        row("1 genitive", 1, "одного", wpR);
        // Masculine 1 keeps the nominative form in the accusative, "один" and not "одного"; the
        // feminine below changes to "одну".
        row("1 accusative", 1, "один", wpV);
        row("1 dative", 1, "одному", wpD);
        row("1 instrumental", 1, "одним", wpT);
        row("1 prepositional", 1, "одном", wpP);
        row("1 feminine genitive", 1, "одной", wpR, wsWoman);
        row("1 feminine accusative", 1, "одну", wpV, wsWoman);
        row("1 feminine dative", 1, "одной", wpD, wsWoman);
        row("1 feminine instrumental", 1, "одной", wpT, wsWoman);
        row("1 feminine prepositional", 1, "одной", wpP, wsWoman);
        row("1 neuter genitive", 1, "одного", wpR, wsNone);
        row("1 neuter accusative", 1, "одно", wpV, wsNone);
        // The accusative of 2 equals the nominative and still follows the gender, whereas the
        // genitive "двух" in the next row would be the same for a masculine noun.
        row("2 feminine accusative", 2, "две", wpV, wsWoman);
        row("2 feminine genitive", 2, "двух", wpR, wsWoman);
        row("2 feminine instrumental", 2, "двумя", wpT, wsWoman);
        row("3 prepositional", 3, "трех", wpP);
        row("4 instrumental", 4, "четырьмя", wpT);
        row("7 instrumental", 7, "семью", wpT);
        row("8 genitive", 8, "восьми", wpR);
        row("11 dative", 11, "одиннадцати", wpD);
        row("14 instrumental", 14, "четырнадцатью", wpT);
        row("40 genitive", 40, "сорока", wpR);
        row("50 instrumental", 50, "пятидесятью", wpT);
        row("80 genitive", 80, "восьмидесяти", wpR);
        row("90 instrumental", 90, "девяноста", wpT);
        row("100 instrumental", 100, "ста", wpT);
        row("200 genitive", 200, "двухсот", wpR);
        row("200 instrumental", 200, "двуста", wpT);
        row("300 instrumental", 300, "триста", wpT);
        row("400 dative", 400, "четырехсот", wpD);
        row("500 instrumental", 500, "пятиста", wpT);
        row("800 prepositional", 800, "восьмисот", wpP);
        // Both words decline, and the teens after a hundred stay one word: "ста одиннадцати".
        row("111 genitive", 111, "ста одиннадцати", wpR);
        row("112 genitive", 112, "ста двенадцати", wpR);
        row("113 genitive", 113, "ста тринадцати", wpR);
        row("114 genitive", 114, "ста четырнадцати", wpR);
        // Each word takes the genitive: 1 as "одной" with "тысячи", then 200, 30 and 4. The gender
        // asked for shows nowhere here, as 4 has none.
        row("1234 feminine genitive", 1234, "одной тысячи двухсот тридцати четырех", wpR, wsWoman);
        row("1000 genitive", 1000, "одной тысячи", wpR);
        // The thousand is feminine even with the default masculine gender, so its accusative is
        // "одну тысячу", unlike "один миллион" below.
        row("1000 accusative", 1000, "одну тысячу", wpV);
        row("1000 dative", 1000, "одной тысяче", wpD);
        row("1000 instrumental", 1000, "одной тысячей", wpT);
        row("1000 prepositional", 1000, "одной тысяче", wpP);
        row("2000 genitive", 2000, "двух тысяч", wpR);
        // With 2 to 4 the accusative repeats the nominative for both the numeral and the scale
        // word.
        row("2000 accusative", 2000, "две тысячи", wpV);
        row("2000 dative", 2000, "двум тысячам", wpD);
        row("2000 instrumental", 2000, "двумя тысячами", wpT);
        row("2000 prepositional", 2000, "двух тысячах", wpP);
        row("3000 accusative", 3000, "три тысячи", wpV);
        row("5000 accusative", 5000, "пять тысяч", wpV);
        row("11000 genitive", 11000, "одиннадцати тысяч", wpR);
        row("21000 accusative", 21000, "двадцать одну тысячу", wpV);
        row("1000000 accusative", 1000000, "один миллион", wpV);
        row("1000000 genitive", 1000000, "одного миллиона", wpR);
        // In the oblique cases the scale word agrees with the numeral: "пяти миллионам", where the
        // nominative has the genitive plural "пять миллионов".
        row("5000000 dative", 5000000, "пяти миллионам", wpD);
        row("1000000 instrumental", 1000000, "одним миллионом", wpT);
        row("2000000 instrumental", 2000000, "двумя миллионами", wpT);
        row("2000000 prepositional", 2000000, "двух миллионах", wpP);
        row("1e9 genitive", 1000000000, "одного миллиарда", wpR);

        // Counted nouns.
        row("0 rubles", 0, "ноль рублей", wpI, wsMan, rubles);
        // The form depends on the last two digits: 11 to 14 take the third form, otherwise a final
        // 1 takes the first, 2 to 4 the second, and the rest the third. So 111 ends in 11 and
        // gives "рублей", while 121 ends in 21 and gives "рубль".
        row("1 ruble", 1, "один рубль", wpI, wsMan, rubles);
        row("2 rubles", 2, "два рубля", wpI, wsMan, rubles);
        row("4 rubles", 4, "четыре рубля", wpI, wsMan, rubles);
        row("5 rubles", 5, "пять рублей", wpI, wsMan, rubles);
        row("10 rubles", 10, "десять рублей", wpI, wsMan, rubles);
        row("11 rubles", 11, "одиннадцать рублей", wpI, wsMan, rubles);
        row("12 rubles", 12, "двенадцать рублей", wpI, wsMan, rubles);
        row("13 rubles", 13, "тринадцать рублей", wpI, wsMan, rubles);
        row("14 rubles", 14, "четырнадцать рублей", wpI, wsMan, rubles);
        row("20 rubles", 20, "двадцать рублей", wpI, wsMan, rubles);
        row("21 rubles", 21, "двадцать один рубль", wpI, wsMan, rubles);
        row("22 rubles", 22, "двадцать два рубля", wpI, wsMan, rubles);
        row("25 rubles", 25, "двадцать пять рублей", wpI, wsMan, rubles);
        row("100 rubles", 100, "сто рублей", wpI, wsMan, rubles);
        row("101 rubles", 101, "сто один рубль", wpI, wsMan, rubles);
        row("111 rubles", 111, "сто одиннадцать рублей", wpI, wsMan, rubles);
        row("112 rubles", 112, "сто двенадцать рублей", wpI, wsMan, rubles);
        row("113 rubles", 113, "сто тринадцать рублей", wpI, wsMan, rubles);
        row("114 rubles", 114, "сто четырнадцать рублей", wpI, wsMan, rubles);
        row("121 rubles", 121, "сто двадцать один рубль", wpI, wsMan, rubles);
        // The noun goes by the number's last digits, 00, and not by the 1 in front of the
        // thousand, hence "рублей".
        row("1000 rubles", 1000, "одна тысяча рублей", wpI, wsMan, rubles);
        row("1001 rubles", 1001, "одна тысяча один рубль", wpI, wsMan, rubles);
        row("1000000 rubles", 1000000, "один миллион рублей", wpI, wsMan, rubles);
        // The noun is chosen by the magnitude, so -21 gets the same form as 21.
        row("-21 rubles", -21, "минус двадцать один рубль", wpI, wsMan, rubles);
        row("0 pieces", 0, "ноль штук", wpI, wsWoman, pieces);
        // The gender is a separate property and is not derived from the noun, so a feminine noun
        // has to come with wsWoman to get "одна".
        row("1 piece", 1, "одна штука", wpI, wsWoman, pieces);
        row("2 pieces", 2, "две штуки", wpI, wsWoman, pieces);
        row("5 pieces", 5, "пять штук", wpI, wsWoman, pieces);
        row("11 pieces", 11, "одиннадцать штук", wpI, wsWoman, pieces);
        row("21 pieces", 21, "двадцать одна штука", wpI, wsWoman, pieces);
        row("22 pieces", 22, "двадцать две штуки", wpI, wsWoman, pieces);
        row("112 pieces", 112, "сто двенадцать штук", wpI, wsWoman, pieces);
        row("1001 pieces", 1001, "одна тысяча одна штука", wpI, wsWoman, pieces);
        // The case turns the numeral into "одну", while "штуку" comes from the accusative list.
        row("1 piece accusative", 1, "одну штуку", wpV, wsWoman, piecesAccusative);
        row("21 pieces accusative", 21, "двадцать одну штуку", wpV, wsWoman, piecesAccusative);
        const QStringList withoutMany{QStringLiteral("рубль"), QStringLiteral("рубля"), QString()};
        // An empty third form falls back to the second one, which also covers 11 and 0 in the next
        // rows.
        row("empty form for many: 5", 5, "пять рубля", wpI, wsMan, withoutMany);
        row("empty form for many: 11", 11, "одиннадцать рубля", wpI, wsMan, withoutMany);
        row("empty form for many: 0", 0, "ноль рубля", wpI, wsMan, withoutMany);
        const QStringList onlyTwoToFour{QString(), QStringLiteral("шт."), QString()};
        // The form for 1 has no such fallback. The noun is left out together with the blank before
        // it.
        row("empty noun form leaves no blank", 1, "один", wpI, wsMan, onlyTwoToFour);
        row("form for 2-4 serves many", 5, "пять шт.", wpI, wsMan, onlyTwoToFour);

        // printf-style masks.
        const QString twoDigits = QStringLiteral("%2.2d");
        row("%2.2d 5", 5, "05", wpI, wsMan, {}, twoDigits);
        // The precision of 2 sets the least number of digits, so zero prints as two of them.
        row("%2.2d 0", 0, "00", wpI, wsMan, {}, twoDigits);
        row("%2.2d 12", 12, "12", wpI, wsMan, {}, twoDigits);
        row("%2.2d 123", 123, "123", wpI, wsMan, {}, twoDigits);
        // The precision counts digits and not the sign, so the result is three characters long
        // although the width is 2.
        row("%2.2d -5", -5, "-05", wpI, wsMan, {}, twoDigits);
        // A mask replaces the words by digits, but the noun is still chosen by the value, so "01"
        // takes the form for 1.
        row("%2.2d 1 kopeck", 1, "01 копейка", wpI, wsWoman, kopecks, twoDigits);
        row("%2.2d 5 kopecks", 5, "05 копеек", wpI, wsWoman, kopecks, twoDigits);
        row("%2.2d 11 kopecks", 11, "11 копеек", wpI, wsWoman, kopecks, twoDigits);
        row("%2.2d 22 kopecks", 22, "22 копейки", wpI, wsWoman, kopecks, twoDigits);
        row("%d", 1234, "1234", wpI, wsMan, {}, "%d");
        // A plain %d must print the whole 64-bit value, although in C it stands for an int.
        row("%d largest", largest, "9223372036854775807", wpI, wsMan, {}, "%d");
        row("%d smallest", smallest, "-9223372036854775808", wpI, wsMan, {}, "%d");
        row("%5d", 42, "   42", wpI, wsMan, {}, "%5d");
        // The bar makes the padding visible: 42 is aligned left in five places, so three blanks
        // come before the bar.
        row("%-5d", 42, "42   |", wpI, wsMan, {}, "%-5d|");
        row("text around %03d", 7, "№ 007", wpI, wsMan, {}, "№ %03d");
        row("%+d", 5, "+5", wpI, wsMan, {}, "%+d");
        row("%x", 255, "ff", wpI, wsMan, {}, "%x");
        row("%#X", 255, "0XFF", wpI, wsMan, {}, "%#X");
        // The length modifiers l and ll are accepted and do not change the result, since the value
        // is 64 bits wide in either case.
        row("%ld", 5, "5", wpI, wsMan, {}, "%ld");
        row("%lld largest", largest, "9223372036854775807", wpI, wsMan, {}, "%lld");
        row("%%", 50, "50%", wpI, wsMan, {}, "%d%%");
        // With a mask, an empty form for 1 drops the noun altogether. The same list gives "пять
        // шт." when the number is spelled in words.
        row("mask without form for one: no noun", 5, "5", wpI, wsMan, onlyTwoToFour, "%d");
        row("mask with rubles", 21, "21 рубль", wpI, wsMan, rubles, "%d");
        // Conversions that would read or write anything but the number are text.
        row("%s is text", 5, "%s", wpI, wsMan, {}, "%s");
        row("%n is text", 5, "%n", wpI, wsMan, {}, "%n");
        // The number goes into its own conversion, and the rest of the mask stays as written.
        row("%d then %s", 5, "5 %s", wpI, wsMan, {}, "%d %s");
        // An asterisk would take the width from a further argument, and there is none.
        row("%*d is text", 5, "%*d", wpI, wsMan, {}, "%*d");
        row("%f is text", 5, "%f", wpI, wsMan, {}, "%f");
        // The C standard leaves the # flag undefined for d, so this is not treated as a
        // conversion.
        row("%#d is text", 5, "%#d", wpI, wsMan, {}, "%#d");
        // Kept as text, so a mask cannot blow the result up to a thousand characters.
        row("four-digit width is text", 5, "%1000d", wpI, wsMan, {}, "%1000d");
        row("lone %", 5, "%", wpI, wsMan, {}, "%");

        // Digit templates.
        row("000", 7, "007", wpI, wsMan, {}, "000");
        // A number longer than the template keeps its leading digits: 12345 over three places
        // stays whole.
        row("000 never cuts", 12345, "12345", wpI, wsMan, {}, "000");
        // A # place without a digit prints nothing, and a 0 place prints a zero. The four digits
        // of 1234 fill the four places and keep the blank between them.
        row("# ##0 1234", 1234, "1 234", wpI, wsMan, {}, "# ##0");
        // The separator disappears with the unused # places before it, so no leading blank
        // remains.
        row("# ##0 5", 5, "5", wpI, wsMan, {}, "# ##0");
        row("# ##0 0", 0, "0", wpI, wsMan, {}, "# ##0");
        // Places are filled from the right: 567 takes the last three, 4 takes the first #, and the
        // surplus 123 goes in front of it without further separators.
        row("# ##0 1234567", 1234567, "1234 567", wpI, wsMan, {}, "# ##0");
        row("text before places", 12, "№ 0012", wpI, wsMan, {}, "№ 0000");
        // The minus sign goes before the template, and the hyphen inside it is plain text: the
        // digits 0005 are laid out as 00-05.
        row("negative template", -5, "-00-05", wpI, wsMan, {}, "00-00");
        row("text after places", 3, "3 шт.", wpI, wsMan, {}, "0 шт.");
        // With no place to fill, the number is appended after the text.
        row("template without places", 5, "N5", wpI, wsMan, {}, "N");
        row("template with rubles", 22, "22 рубля", wpI, wsMan, rubles, "0");
    }

    void numberInWords() {
        QFETCH(qint64, value);
        QFETCH(enumPad, padeg);
        QFETCH(enumSex, sex);
        QFETCH(QStringList, nouns);
        QFETCH(QString, mask);
        QFETCH(QString, expected);

        TWord word;
        word.setValue(value);
        word.setPadeg(padeg);
        word.setSexWord(sex);
        // A row gives either no nouns or exactly three, as the indexes below require. With none,
        // the component keeps its own initial forms.
        if (!nouns.isEmpty()) {
            word.setWordFor1(nouns[0]);
            word.setWordFor234(nouns[1]);
            word.setWordFor05_9(nouns[2]);
        }
        // Rows that leave the mask at its default expect words; the others expect digits.
        word.setMaskStr(mask);
        QCOMPARE(word.Text(), expected);
    }

    void amountInWords_data() {
        // As long double, a literal with the L suffix and one without it are different inputs. The
        // rows named "from a double" pass the nearest double, widened.
        QTest::addColumn<long double>("amount");
        QTest::addColumn<enumPad>("padeg");
        QTest::addColumn<bool>("numDecimal");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<qint64>("trunc");
        QTest::addColumn<int>("frac");
        // The two parts have no defaults, so each row has to state the split as well as the text.
        auto row = [](const char* name, long double amount, const QString& expected, qint64 trunc,
                      int frac, enumPad padeg = wpI, bool numDecimal = true) {
            QTest::newRow(name) << amount << padeg << numDecimal << expected << trunc << frac;
        };

        row("0", 0, "Ноль рублей 00 копеек.", 0, 0);
        row("1", 1, "Один рубль 00 копеек.", 1, 0);
        row("11", 11, "Одиннадцать рублей 00 копеек.", 11, 0);
        row("20", 20, "Двадцать рублей 00 копеек.", 20, 0);
        row("21", 21, "Двадцать один рубль 00 копеек.", 21, 0);
        row("111", 111, "Сто одиннадцать рублей 00 копеек.", 111, 0);
        row("1001", 1001, "Одна тысяча один рубль 00 копеек.", 1001, 0);
        row("1500", 1500, "Одна тысяча пятьсот рублей 00 копеек.", 1500, 0);
        // Kopecks in digits take two places: Frac is 5 and the text shows "05".
        row("21.05", 21.05L, "Двадцать один рубль 05 копеек.", 21, 5);
        row("1234.5", 1234.5L, "Одна тысяча двести тридцать четыре рубля 50 копеек.", 1234, 50);
        row("1000000", 1000000, "Один миллион рублей 00 копеек.", 1000000, 0);
        row("2000000", 2000000, "Два миллиона рублей 00 копеек.", 2000000, 0);
        row("0.99", 0.99L, "Ноль рублей 99 копеек.", 0, 99);
        row("0.01 noun follows the value", 0.01L, "Ноль рублей 01 копейка.", 0, 1);
        row("0.02", 0.02L, "Ноль рублей 02 копейки.", 0, 2);
        row("0.11", 0.11L, "Ноль рублей 11 копеек.", 0, 11);

        // Rounding to the kopeck, halves away from zero, as the amount is written.
        row("0.999", 0.999L, "Один рубль 00 копеек.", 1, 0);
        // 12.345 rubles are 1234.5 kopecks. The half goes up to 1235, which splits into 12 and 35.
        row("12.345", 12.345L, "Двенадцать рублей 35 копеек.", 12, 35);
        row("12.345 from a double", 12.345, "Двенадцать рублей 35 копеек.", 12, 35);
        row("0.07", 0.07L, "Ноль рублей 07 копеек.", 0, 7);
        row("0.07 from a double", 0.07, "Ноль рублей 07 копеек.", 0, 7);
        row("0.995", 0.995L, "Один рубль 00 копеек.", 1, 0);
        // The nearest double to 0.995 lies slightly below it, so rounding the binary value would
        // give 99 kopecks. Read as the decimal 0.995 it becomes 100 kopecks, which carry into 1
        // ruble 00.
        row("0.995 from a double, binary just below", 0.995, "Один рубль 00 копеек.", 1, 0);
        // The neighbouring long double still counts as 0.995, while the next row, lower by
        // 0.00000000001, does not. A tolerance in the rounding has to lie between the two.
        row("one step below 0.995", std::nextafter(0.995L, 0.0L), "Один рубль 00 копеек.", 1, 0);
        row("clearly below the half", 0.99499999999L, "Ноль рублей 99 копеек.", 0, 99);
        row("1.005 binary just below", 1.005L, "Один рубль 01 копейка.", 1, 1);
        row("1.005 from a double", 1.005, "Один рубль 01 копейка.", 1, 1);
        row("0.005", 0.005L, "Ноль рублей 01 копейка.", 0, 1);
        row("0.0049", 0.0049L, "Ноль рублей 00 копеек.", 0, 0);
        // The carry runs through eleven nines and changes the spoken number completely, so the
        // rounding has to come before the split into rubles and kopecks.
        row("rounds up to the next ruble group", 99999999999.995,
            "Сто миллиардов рублей 00 копеек.", 100000000000, 0);
        // 0.125 is exact in binary, so this is a true half: 12.5 kopecks become 13. The next row
        // has 12.4 and stays at 12.
        row("exact half above a trillion", 1e12L + 0.125L, "Один триллион рублей 13 копеек.",
            1000000000000, 13);
        row("just under a half above a trillion", 1e12L + 0.124L, "Один триллион рублей 12 копеек.",
            1000000000000, 12);

        // Cases, with the noun forms of each.
        row("0 instrumental", 0, "Нолем рублей 00 копеек.", 0, 0, wpT);
        // Unlike TWord, this component declines its nouns itself, and it does so for kopecks shown
        // in digits too.
        row("2.22 instrumental", 2.22L, "Двумя рублями 22 копейками.", 2, 22, wpT);
        row("1.01 instrumental", 1.01L, "Одним рублем 01 копейкой.", 1, 1, wpT);
        row("5 instrumental", 5, "Пятью рублями 00 копеек.", 5, 0, wpT);
        // After a round thousand, as after zero, the noun stays in the genitive plural whatever
        // the case: "Одной тысячей рублей", not "рублями". The zero kopecks behave the same way in
        // these rows.
        row("1000 instrumental", 1000, "Одной тысячей рублей 00 копеек.", 1000, 0, wpT);
        row("2.22 genitive", 2.22L, "Двух рублей 22 копеек.", 2, 22, wpR);
        row("1.01 genitive", 1.01L, "Одного рубля 01 копейки.", 1, 1, wpR);
        row("0 genitive", 0, "Ноля рублей 00 копеек.", 0, 0, wpR);
        row("1.01 dative", 1.01L, "Одному рублю 01 копейке.", 1, 1, wpD);
        row("5.05 dative", 5.05L, "Пяти рублям 05 копейкам.", 5, 5, wpD);
        row("2000 dative", 2000, "Двум тысячам рублей 00 копеек.", 2000, 0, wpD);
        row("0 dative", 0, "Нолю рублей 00 копеек.", 0, 0, wpD);
        row("1.01 prepositional", 1.01L, "Одном рубле 01 копейке.", 1, 1, wpP);
        row("2.02 prepositional", 2.02L, "Двух рублях 02 копейках.", 2, 2, wpP);
        row("2000000 prepositional", 2000000, "Двух миллионах рублей 00 копеек.", 2000000, 0, wpP);
        row("1000 accusative", 1000, "Одну тысячу рублей 00 копеек.", 1000, 0, wpV);
        // The masculine "рубль" does not change in the accusative but the feminine "копейка" does,
        // so only the second noun shows the case.
        row("21.21 accusative", 21.21L, "Двадцать один рубль 21 копейку.", 21, 21, wpV);

        // Kopecks in words.
        row("1.21 in words", 1.21L, "Один рубль двадцать одна копейка.", 1, 21, wpI, false);
        row("0 in words", 0, "Ноль рублей ноль копеек.", 0, 0, wpI, false);
        row("0.99 in words", 0.99L, "Ноль рублей девяносто девять копеек.", 0, 99, wpI, false);
        // In words the kopecks have their own feminine numeral, "одну", beside the masculine
        // "один" of the rubles.
        row("1.01 accusative in words", 1.01L, "Один рубль одну копейку.", 1, 1, wpV, false);
        row("2.02 accusative in words", 2.02L, "Два рубля две копейки.", 2, 2, wpV, false);
        // The two parts are governed separately: zero rubles keep "рублей", while five kopecks
        // take the instrumental "копейками".
        row("0.05 instrumental in words", 0.05L, "Нолем рублей пятью копейками.", 0, 5, wpT, false);
        row("12.12 genitive in words", 12.12L, "Двенадцати рублей двенадцати копеек.", 12, 12, wpR,
            false);

        // Signs and the 64-bit edges.
        row("negative", -5.5L, "Минус пять рублей 50 копеек.", -5, 50);
        // Trunc is 0 and Frac is 50, so neither part shows the sign. The text has to take it from
        // the amount and not from Trunc.
        row("negative under a ruble", -0.5L, "Минус ноль рублей 50 копеек.", 0, 50);
        row("negative rounding away from zero", -0.995, "Минус один рубль 00 копеек.", -1, 0);
        // The sign follows the rounded amount: with nothing left of it, no "Минус" is written.
        row("negative that rounds to zero", -0.001L, "Ноль рублей 00 копеек.", 0, 0);
        row("negative genitive in words", -1.01L, "Минус одного рубля одной копейки.", -1, 1, wpR,
            false);
        row("1e15", 1e15L, "Один квадриллион рублей 00 копеек.", 1000000000000000, 0);
        // Eighteen digits need more than the 53 significant bits of a double, so passing through
        // one on the way would change the last digits.
        row("18 digits exact", 123456789012345678.0L,
            "Сто двадцать три квадриллиона четыреста пятьдесят шесть триллионов семьсот "
            "восемьдесят девять миллиардов двенадцать миллионов триста сорок пять тысяч "
            "шестьсот семьдесят восемь рублей 00 копеек.",
            123456789012345678, 0);
        row("largest 64-bit", static_cast<long double>(largest),
            capitalised(largestInWords) + " рублей 00 копеек.", largest, 0);
        row("smallest 64-bit", static_cast<long double>(smallest),
            "Минус " + smallestMagnitudeInWords + " рублей 00 копеек.", smallest, 0);
        // The largest whole takes 63 bits and the half one more, which a 64-bit significand still
        // holds. The edge must therefore not cut off the kopecks.
        row("half a ruble above the largest whole", static_cast<long double>(largest) + 0.5L,
            capitalised(largestInWords) + " рублей 50 копеек.", largest, 50);
        // Amounts out of range are held at the nearest 64-bit limit with zero kopecks; infinity is
        // treated likewise.
        row("beyond the largest", 1e30L, capitalised(largestInWords) + " рублей 00 копеек.",
            largest, 0);
        row("beyond the smallest", -1e30L,
            "Минус " + smallestMagnitudeInWords + " рублей 00 копеек.", smallest, 0);
        row("infinity", std::numeric_limits<long double>::infinity(),
            capitalised(largestInWords) + " рублей 00 копеек.", largest, 0);
        // Not a number counts as zero. It compares false with both limits, so a range check alone
        // would not catch it.
        row("not a number", std::numeric_limits<long double>::quiet_NaN(), "Ноль рублей 00 копеек.",
            0, 0);
    }

    void amountInWords() {
        QFETCH(long double, amount);
        QFETCH(enumPad, padeg);
        QFETCH(bool, numDecimal);
        QFETCH(QString, expected);
        QFETCH(qint64, trunc);
        QFETCH(int, frac);

        TRurWord word;
        word.setValue(amount);
        word.setPadeg(padeg);
        word.setNumDecimal(numDecimal);
        QCOMPARE(word.Text(), expected);
        QCOMPARE(word.Trunc(), trunc);
        // QCOMPARE wants both sides of one type, hence the cast to the int of the column.
        QCOMPARE(int(word.Frac()), frac);
    }

    void newComponentsSpellZero() {
        // Declared const, so the getters and Text must work without changing the component.
        const TWord word;
        QCOMPARE(word.Value(), qint64(0));
        QCOMPARE(word.Padeg(), wpI);
        QCOMPARE(word.SexWord(), wsMan);
        QCOMPARE(word.Text(), QStringLiteral("ноль"));

        const TRurWord amount;
        QCOMPARE(amount.Padeg(), wpI);
        QVERIFY(amount.NumDecimal());
        QCOMPARE(amount.Trunc(), qint64(0));
        QCOMPARE(int(amount.Frac()), 0);
        QCOMPARE(amount.Text(), QStringLiteral("Ноль рублей 00 копеек."));
    }

    void onChangeIsRaisedOncePerChangeOfValue() {
        TWord word;
        // The signal is declared in the common base, so the same pointer serves both components.
        QSignalSpy wordChanges(&word, &TCustomWord::OnChange);
        word.setValue(5);
        QCOMPARE(wordChanges.count(), 1);
        word.setValue(5);
        QCOMPARE(wordChanges.count(), 1);
        word.setValue(-5);
        QCOMPARE(wordChanges.count(), 2);
        word.setPadeg(wpR);
        word.setWordFor1(QStringLiteral("рубль"));
        // The case and the nouns change the text without raising the signal, which reports the
        // value alone. A listener that shows Text has to refresh itself after such changes.
        QCOMPARE(wordChanges.count(), 2);
        // Writing by name passes through the same change check, with the int converted to the
        // property's type.
        QVERIFY(word.setProperty("Value", 7));
        QCOMPARE(wordChanges.count(), 3);
        word.setValue(0);
        QCOMPARE(wordChanges.count(), 4);

        TRurWord amount;
        QSignalSpy amountChanges(&amount, &TCustomWord::OnChange);
        amount.setValue(0);
        // A new amount is already 0, so assigning 0 is no change.
        QCOMPARE(amountChanges.count(), 0);
        amount.setValue(1.5L);
        QCOMPARE(amountChanges.count(), 1);
        // 1.5 is exact in binary, so the repeated value compares equal without any tolerance.
        amount.setValue(1.5L);
        QCOMPARE(amountChanges.count(), 1);
        // A different amount is a change even when it rounds to the same kopecks.
        amount.setValue(1.501L);
        QCOMPARE(amountChanges.count(), 2);
        amount.setNumDecimal(false);
        amount.setPadeg(wpT);
        QCOMPARE(amountChanges.count(), 2);
        QVERIFY(amount.setProperty("Value", 2.25));
        QCOMPARE(amountChanges.count(), 3);
    }

    void amountIsSplitBeforeOnChange() {
        TRurWord amount;
        qint64 truncSeen = -1;
        int fracSeen = -1;
        // The connection is direct, as sender and receiver share a thread, so the lambda runs
        // inside setValue. Were the signal raised before the split, it would read the parts of the
        // previous amount, 0 and 0.
        connect(&amount, &TCustomWord::OnChange, this, [&] {
            truncSeen = amount.Trunc();
            fracSeen = amount.Frac();
        });
        amount.setValue(12.345L);
        QCOMPARE(truncSeen, qint64(12));
        QCOMPARE(fracSeen, 35);
        // Value keeps the amount as assigned, while Trunc and Frac hold the rounded 12 and 35. The
        // cast brings the long double to the type of the literal.
        QCOMPARE(double(amount.Value()), 12.345);
    }

    void textIsReadOnlyAndFollowsEveryProperty() {
        TWord word;
        const QMetaProperty text =
            word.metaObject()->property(word.metaObject()->indexOfProperty("Text"));
        QVERIFY(text.isReadable());
        QVERIFY(!text.isWritable());
        QVERIFY(!word.setProperty("Text", QStringLiteral("сто")));
        QCOMPARE(word.Text(), QStringLiteral("ноль"));
        // For an unknown name setProperty also returns false, but it creates a dynamic property.
        // An empty list shows that the name was found and the write refused.
        QVERIFY(word.dynamicPropertyNames().isEmpty());

        word.setValue(21);
        QCOMPARE(word.property("Text").toString(), QStringLiteral("двадцать один"));
        word.setSexWord(wsWoman);
        QCOMPARE(word.Text(), QStringLiteral("двадцать одна"));
        // The form for 1 is enough here, because 21 ends in 1 and is not among the teens.
        word.setWordFor1(QStringLiteral("штука"));
        QCOMPARE(word.Text(), QStringLiteral("двадцать одна штука"));
        word.setPadeg(wpV);
        // Just the numeral declines; the noun stays as it was given.
        QCOMPARE(word.Text(), QStringLiteral("двадцать одну штука"));
        word.setMaskStr(QStringLiteral("%d"));
        // The digits have no case or gender, so the mask hides both settings while the noun
        // remains.
        QCOMPARE(word.Text(), QStringLiteral("21 штука"));

        TRurWord amount;
        QVERIFY(!amount.setProperty("Text", QStringLiteral("Сто")));
        QVERIFY(!amount.setProperty("Trunc", 5));
        QVERIFY(!amount.setProperty("Frac", 5));
        // Checked after the three refused writes, so it covers Text, Trunc and Frac together.
        QVERIFY(amount.dynamicPropertyNames().isEmpty());
        amount.setValue(1.21L);
        QCOMPARE(amount.Text(), QStringLiteral("Один рубль 21 копейка."));
        amount.setNumDecimal(false);
        QCOMPARE(amount.Text(), QStringLiteral("Один рубль двадцать одна копейка."));
        amount.setPadeg(wpT);
        // The same change of case moves both numerals and both nouns here, since TRurWord holds
        // the noun forms for each case.
        QCOMPARE(amount.property("Text").toString(),
                 QStringLiteral("Одним рублем двадцатью одной копейкой."));
    }

    void propertiesAreSetByName() {
        // The key names must be known to the meta-object system, as the writes by string below
        // depend on them.
        QCOMPARE(QMetaEnum::fromType<enumPad>().valueToKey(wpP), "wpP");
        QCOMPARE(QMetaEnum::fromType<enumSex>().valueToKey(wsNone), "wsNone");

        TWord word;
        QVERIFY(word.setProperty("Value", 2));
        QVERIFY(word.setProperty("Padeg", QStringLiteral("wpT")));
        QVERIFY(word.setProperty("SexWord", QStringLiteral("wsWoman")));
        QVERIFY(word.setProperty("WordFor1", QStringLiteral("штукой")));
        QVERIFY(word.setProperty("WordFor234", QStringLiteral("штуками")));
        QVERIFY(word.setProperty("WordFor05_9", QString()));
        QCOMPARE(word.Padeg(), wpT);
        QCOMPARE(word.SexWord(), wsWoman);
        // The value 2 picks the second form, already given in the instrumental to match the case.
        QCOMPARE(word.property("Text").toString(), QStringLiteral("двумя штуками"));
        QVERIFY(word.setProperty("MaskStr", QStringLiteral("%2.2d")));
        QCOMPARE(word.property("Text").toString(), QStringLiteral("02 штуками"));

        TRurWord amount;
        QVERIFY(amount.setProperty("Value", 1234.5));
        QVERIFY(amount.setProperty("NumDecimal", false));
        // The amount comes back through a double; 1234.5 is exact in one, so the comparison needs
        // no tolerance.
        QCOMPARE(amount.property("Value").toDouble(), 1234.5);
        QCOMPARE(amount.property("Trunc").toLongLong(), qint64(1234));
        QCOMPARE(amount.property("Frac").toInt(), 50);
        QCOMPARE(amount.Text(),
                 QStringLiteral("Одна тысяча двести тридцать четыре рубля пятьдесят копеек."));
    }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestWords)
#include "test_words.moc"
