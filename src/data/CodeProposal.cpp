/*
 * Reads the greatest code as a number, adds one and pads it back to the fixed width: "007" gives
 * "008".
 */
#include "CodeProposal.h"

#include <QRegularExpression>

namespace torvek::data {

QString CodeProposal::after(const QVariant& greatestCode) {
    const QString greatest = greatestCode.toString().trimmed();
    // A null value, such as MAX gives for an empty table, becomes an empty string and lands here.
    if (greatest.isEmpty())
        return QStringLiteral("1").rightJustified(width, QLatin1Char('0'));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    // toLongLong gives 0 for text such as "A12", which would lead to the proposal "001".
    if (!digits.match(greatest).hasMatch())
        return QString();
    const QString next = QString::number(greatest.toLongLong() + 1);
    // "999" gives "1000", four characters against a width of three.
    if (next.size() > width)
        return QString();
    return next.rightJustified(width, QLatin1Char('0'));
}

} // namespace torvek::data
