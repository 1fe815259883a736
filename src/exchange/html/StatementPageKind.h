#pragma once

#include <QString>

namespace torvek::exchange {

// What tells the receipt page from the issue page: the column its lines are
// grouped on and the texts around the groups.
struct StatementPageKind {
    QString groupColumn;
    QString proposedFileName; // followed by the warehouse code
    QString titleStart;
    QString firstHeading;
    QString secondHeadingStart;
    QString groupHeading;
    QString subtotalLabel;

    // The receipts grouped by supplier.
    static StatementPageKind receipts();
    // The issues grouped by recipient.
    static StatementPageKind issues();
};

} // namespace torvek::exchange
