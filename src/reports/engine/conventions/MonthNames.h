#pragma once

#include <QString>

namespace torvek::reports {

// The names of the months the documents print with a period; months count
// from 1, anything else gives an empty name.
class MonthNames {
public:
    // "Январь" … "Декабрь".
    static QString nominative(int month);
    // "январь" … "декабрь", as the statements' titles print it.
    static QString nominativeLowerCase(int month);
    // "января" … "декабря".
    static QString genitive(int month);
};

} // namespace torvek::reports
