#pragma once

#include <QVariantList>

#include <functional>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class Messages;
class TdmMain;
struct PeriodDeletion;

// The storekeeper's month-end work: closing the reporting period and moving
// the session to the next month, removing the balance rows that hold
// nothing, deleting one warehouse's balances, receipts or issues of the
// period, and the transfer to the off-balance account 30. The server does
// the accounting; each operation asks, calls, commits and reports the status.
//
// A database error stops an operation with the error, after nothing but its
// question was shown; the caller shows it. Every operation commits in
// retaining mode, whatever the auto-commit switch says.
class PeriodOperations {
public:
    // Runs a long server call with the hourglass shown, and takes it away
    // again however the call ends.
    using WhileBusy = std::function<void(const std::function<void()>& call)>;

    explicit PeriodOperations(TdmMain& dm, WhileBusy whileBusy = {});

    // Closes the period into the next month; on success the session moves
    // there and every dataset is opened for it.
    void EndMonthClick();
    // Removes the balance rows of zero quantity and zero amount; no question.
    void DelNullOstClick();
    // Delete the current warehouse's balances, receipts or issues of the
    // period and re-read that pane.
    void DelOstClick();
    void DelPrihClick();
    void DelRashClick();
    // Writes what the period's issues wrote off to objects onto account 30
    // and re-reads the receipts pane.
    void mnuMatToZabClick();

private:
    void deletePeriodRows(const PeriodDeletion& deletion);
    int busyStatus(const char* procedure, const QVariantList& inputs);
    static void reopen(dataset::Dataset& dataset);

    TdmMain& dm_;
    Messages& messages_;
    WhileBusy whileBusy_;
};

} // namespace torvek::data
