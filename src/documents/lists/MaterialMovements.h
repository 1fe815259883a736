#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace torvek::fb {
class Transaction;
}

namespace torvek::documents {

// What one warehouse did with one material in a period and part, as the
// server's GET_DV_MAT reports it: its rows in IDNUM order (brought in,
// received, issued, remaining), each a quantity and an amount, and the
// material's name from the first row.
struct MaterialMovements {
    struct Request {
        QDate periodStart;
        QDate periodEnd;
        QString warehouse;
        // Bound as typed, blanks included.
        QString material;
        int part = 0;
    };
    struct Figures {
        double quantity = 0;
        double amount = 0;
    };

    QString materialName;
    QList<Figures> rows;

    static MaterialMovements read(fb::Transaction& transaction, const Request& request);
};

} // namespace torvek::documents
