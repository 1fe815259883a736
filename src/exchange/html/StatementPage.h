#pragma once

#include "exchange/html/StatementPageKind.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>

namespace torvek::exchange {

// What the page says around its lines: the warehouse, the organisation and
// part, the month and year of the period, the signatory, and the decimal
// separator of the numbers.
struct StatementPageHeader {
    QString warehouseCode;
    QString warehouseName;
    QString organisation;
    QString part;
    QString monthName; // nominative, lower case: "март"
    int year = 0;
    QString userPosition;
    QString userName;
    QString decimalPoint = QStringLiteral(".");
};

// The receipt or issue statement of a period as an HTML page in windows-1251
// with CR LF line ends: the lines in the order given, grouped by their
// counterparty's name as consecutive lines carry it, a subtotal per group
// and a grand total. Sums are kept to 1/10000, each line's amount rounded
// to it as it is added. Every text from the database or the settings is
// escaped for HTML, and a character windows-1251 has no byte for is written
// as a character reference.
class StatementPage {
public:
    static QByteArray write(const StatementPageKind& kind, const StatementPageHeader& header,
                            const QList<QVariantMap>& rows);
};

} // namespace torvek::exchange
