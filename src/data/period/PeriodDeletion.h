#pragma once

#include <QString>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class TdmMain;

// One of the three deletions of a warehouse's rows of the current period:
// the balances, the receipts or the issues. Each asks its own question, calls
// its own procedure, names its own failure and re-reads its own pane.
struct PeriodDeletion {
    QString procedure;
    QString question;
    QString errorText;
    dataset::Dataset& (*pane)(TdmMain& dm);

    static const PeriodDeletion& balances();
    static const PeriodDeletion& receipts();
    static const PeriodDeletion& issues();
};

} // namespace torvek::data
