#pragma once

#include <QDate>

namespace torvek::data {

// The reporting period that follows a closed one: the next calendar month,
// December followed by January of the next year. It starts on the same day
// number as the closed period did (normally the 1st) and ends on the last
// day of its month.
struct NextPeriod {
    QDate start;
    QDate end;

    // A start day that the next month does not have (the 31st before a
    // 30-day month) throws std::invalid_argument naming the date.
    static NextPeriod after(const QDate& start);
};

} // namespace torvek::data
