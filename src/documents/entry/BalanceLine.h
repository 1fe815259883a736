#pragma once

#include <QString>

namespace torvek::data {
class TdmMain;
}

namespace torvek::documents {

// "Остаток : <quantity> <unit> на сумму <amount> руб.": what a warehouse
// holds of a material in the session's period and part, as stored. Without
// both codes the figures are zero and the unit is empty.
class BalanceLine {
public:
    static QString text(data::TdmMain& dm, const QString& material, const QString& warehouse);
};

} // namespace torvek::documents
