/*
 * Turns the stored stock balance of a material in a warehouse into one line of display text, with
 * quantities to three decimals and money to two.
 */
#include "BalanceLine.h"

#include "data/FixedText.h"
#include "data/TdmMain.h"

namespace torvek::documents {

QString BalanceLine::text(data::TdmMain& dm, const QString& material, const QString& warehouse) {
    // An empty code skips the query altogether, and the default balance supplies the figures.
    const data::StockBalance balance = material.isEmpty() || warehouse.isEmpty()
                                           ? data::StockBalance{}
                                           : dm.RefreshRashodKol_Vo(material, warehouse);
    return QStringLiteral("Остаток : ") + data::FixedText::format(balance.quantity, 3) +
           QLatin1Char(' ') + balance.unitName + QStringLiteral(" на сумму ") +
           data::FixedText::format(balance.amount, 2) + QStringLiteral(" руб.");
}

} // namespace torvek::documents
