/*
 * Steps a start date one calendar month forward and pairs it with the last day of that month.
 */
#include "NextPeriod.h"

#include <QString>

#include <stdexcept>

namespace torvek::data {

NextPeriod NextPeriod::after(const QDate& start) {
    const int year = start.month() == 12 ? start.year() + 1 : start.year();
    // December gives 12 % 12 + 1 = 1 with the year raised above, so a start on 1 December yields 1
    // to 31 January.
    const int month = start.month() % 12 + 1;
    const QDate next(year, month, start.day());
    if (!next.isValid())
        throw std::invalid_argument(QStringLiteral("%1.%2.%3 - неверная дата")
                                        .arg(start.day(), 2, 10, QLatin1Char('0'))
                                        .arg(month, 2, 10, QLatin1Char('0'))
                                        .arg(year)
                                        .toStdString());
    return {next, QDate(year, month, next.daysInMonth())};
}

} // namespace torvek::data
