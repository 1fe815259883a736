#pragma once

#include <QString>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class StoredProc;

// The key of a new row and the audit stamp of a stored one, read from the
// server procedures of the row's family (MAT, POST, PRIHOD, …).
class RowStamps {
public:
    explicit RowStamps(StoredProc& storedProc) : storedProc_(storedProc) {}

    // IDNUM := GET_FIELD_<family>_INS's IdNum + 1, before the user types.
    void proposeKey(dataset::Dataset& row, const QString& family) const;
    // IDUSER and DATE_M of the row as the server stamped it, from
    // GET_FIELD_<family>_UPD, shown in the current record; nothing is written.
    void refreshAudit(dataset::Dataset& row, const QString& family) const;

private:
    StoredProc& storedProc_;
};

} // namespace torvek::data
