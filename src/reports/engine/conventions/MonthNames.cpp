/*
 * Looks month names up in two fixed tables, one for each grammatical case; the lower-case
 * nominative is derived from the capitalised one.
 */
#include "MonthNames.h"

#include <array>

namespace torvek::reports {

namespace {

// The position is the month's number less one, so the order matters in both tables.
const std::array<const char16_t*, 12> nominativeNames{
    u"Январь", u"Февраль", u"Март",     u"Апрель",  u"Май",    u"Июнь",
    u"Июль",   u"Август",  u"Сентябрь", u"Октябрь", u"Ноябрь", u"Декабрь"};

const std::array<const char16_t*, 12> genitiveNames{u"января",   u"февраля", u"марта",  u"апреля",
                                                    u"мая",      u"июня",    u"июля",   u"августа",
                                                    u"сентября", u"октября", u"ноября", u"декабря"};

QString lookUp(const std::array<const char16_t*, 12>& names, int month) {
    // Checked before indexing: 1 reads the first entry and 12 the last, while 0 and 13 return an
    // empty string.
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[size_t(month - 1)]);
}

} // namespace

QString MonthNames::nominative(int month) {
    return lookUp(nominativeNames, month);
}

QString MonthNames::nominativeLowerCase(int month) {
    // An empty name stays empty, so months out of range need no check here.
    return nominative(month).toLower();
}

QString MonthNames::genitive(int month) {
    return lookUp(genitiveNames, month);
}

} // namespace torvek::reports
