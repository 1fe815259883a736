#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QLabel;
class QWidget;

namespace torvek::data {
class TdmMain;
}

namespace torvek::documents {

// The two lines under a receipt or issue being typed: the quantity and the
// amount of its whole document, with this line counted at the typed values
// (GET_SUM_PRIH_DOK or GET_SUM_RAS_DOK).
class TypedTotals {
public:
    struct Line {
        QString documentNumber;
        QDate documentDate; // invalid while the date edit holds no whole date
        double quantity = 0;
        double amount = 0;
        QVariant idnum;
        QString warehouse;
    };

    TypedTotals(data::TdmMain& dm, QString procedure, QWidget* parent);

    QLabel* quantityLabel() const { return laKolVoDok_; }
    QLabel* amountLabel() const { return laSummaDok_; }

    void refresh(const Line& line);

private:
    data::TdmMain& dm_;
    QString procedure_;
    QLabel* laKolVoDok_;
    QLabel* laSummaDok_;
};

} // namespace torvek::documents
