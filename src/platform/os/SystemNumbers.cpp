/*
 * Answers from Qt's system locale, asked anew by locale() but cached for the separator.
 */
#include "SystemNumbers.h"

namespace torvek::os {

QLocale SystemNumbers::locale() {
    return QLocale::system();
}

const QString& SystemNumbers::decimalSeparator() {
    static const QString separator = QLocale::system().decimalPoint();
    return separator;
}

} // namespace torvek::os
