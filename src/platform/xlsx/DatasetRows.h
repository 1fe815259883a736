#pragma once

#include "XlsxRows.h"

namespace torvek::dataset {
class Dataset;
}

namespace torvek::xlsx {

// An open dataset's rows in its current order, read from its cache without
// moving its cursor, so that a grid over it keeps its current row.
class DatasetRows : public XlsxRows {
public:
    explicit DatasetRows(dataset::Dataset& dataset) : dataset_(dataset) {}

    int columnIndex(QStringView name) const override;
    int rowCount() const override;
    QVariant value(int row, int column) const override;

private:
    dataset::Dataset& dataset_;
};

} // namespace torvek::xlsx
