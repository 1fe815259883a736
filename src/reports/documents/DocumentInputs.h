#pragma once

#include <QDate>
#include <QString>

namespace torvek::reports {

// What a printed document is prepared from: the session's period, part and
// signatory, and the current records of the main window (or the command
// line's options standing in for them). Each form reads the values it needs.
struct DocumentInputs {
    QDate periodStart;
    int partCode = 0;
    // The warehouse of the document: the sender, the receipt's
    // recipient, the card's warehouse.
    QString warehouse;
    QString documentNumber;
    QDate documentDate;
    QString material;
    QDate dateFrom;
    QDate dateTo;
    // The group-balance statement's material group (KART_GROUP.NRG).
    QString materialGroup;
    // The waybills' supplementary information (recipient, power of attorney).
    QString supplementaryInfo;
    QString userName;
    QString userPosition;
    QString databaseUser;
    QString osUserName;

    // The period is one calendar month.
    QDate periodEnd() const;
};

} // namespace torvek::reports
