#pragma once

#include <QString>

namespace torvek::data {

// What a warehouse holds of one material in the session's period and part, as
// the entry dialogs show it in their balance line.
struct StockBalance {
    QString unitName;
    double quantity = 0;
    double amount = 0;
};

} // namespace torvek::data
