#pragma once

#include "data/StockBalance.h"

#include <QString>

#include <functional>

namespace torvek::fb {
class Error;
}

namespace torvek::data {

class RowChecks;

// The stock a row would change, read by the server's check procedure for the
// session's period and part without the row itself. The check takes the
// warehouse's and material's lock row, held by this workstation's transaction
// until the post is committed, so two workstations cannot both take the last
// units. When another workstation holds it, the post is refused.
class StockCheck {
public:
    // procedure(period start, period end, KOD_MAT, warehouse, IDNUM, part).
    static StockBalance read(const RowChecks& checks, const QString& procedure,
                             const QString& warehouseField, bool withAmount);

    // Receipts and balances: asks whether to go on when the row would leave
    // the warehouse with less than nothing.
    static void askIfNegative(const RowChecks& checks, const StockBalance& figures);

    // Runs the rest of a rule after read(). When the rule refuses or fails,
    // the lock is let go again (with the auto-commit switch on) so that other
    // workstations need not wait for this one's next post.
    static void thenRelease(const RowChecks& checks, const std::function<void()>& rest);

    // A lock held by another workstation's transaction.
    static bool isConcurrentChange(const fb::Error& error);
};

} // namespace torvek::data
