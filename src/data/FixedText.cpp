/*
 * Formats numbers by passing them through decimal text; the first step of display drops binary
 * noise, so 0.1 + 0.2 becomes 0.3 before its decimals are applied.
 */
#include "FixedText.h"

#include "platform/os/SystemNumbers.h"

namespace torvek::data {

QString FixedText::format(double value, int decimals, int precision) {
    const double significant = QString::number(value, 'g', precision).toDouble();
    QLocale locale = os::SystemNumbers::locale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(significant, 'f', decimals);
}

double FixedText::rounded(double value, int decimals) {
    return QString::number(value, 'f', decimals).toDouble();
}

} // namespace torvek::data
