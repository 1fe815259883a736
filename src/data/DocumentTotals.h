#pragma once

#include <QString>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class StoredProc;

// The quantity and amount of the whole document the current receipt or issue
// line belongs to, as the main window's totals labels show them.
class DocumentTotals {
public:
    enum class Kind { Prihod, Rashod };

    DocumentTotals(StoredProc& storedProc, Kind kind) : storedProc_(storedProc), kind_(kind) {}

    Kind kind() const { return kind_; }
    // A line without a document date shows "---" and costs no server call.
    QString text(dataset::Dataset& line) const;

private:
    StoredProc& storedProc_;
    Kind kind_;
};

} // namespace torvek::data
