#pragma once

#include <QLocale>
#include <QString>

namespace torvek::os {

// Numbers as the system writes them: the locale the environment names for
// numbers (LC_ALL, LC_NUMERIC, LANG), whatever locale the program chose for
// the names of months and days. A Russian system writes "1234,50", the C
// locale "1234.50".
class SystemNumbers {
public:
    static QLocale locale();
    // Read once: the environment does not change during a run.
    static const QString& decimalSeparator();
};

} // namespace torvek::os
