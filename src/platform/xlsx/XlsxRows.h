#pragma once

#include <QStringView>
#include <QVariant>

namespace torvek::xlsx {

// The records a template's range is filled with: columns found by name
// (whatever their letter case), values by record and column.
class XlsxRows {
public:
    virtual ~XlsxRows() = default;
    // -1 for a name the rows do not have.
    virtual int columnIndex(QStringView name) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int column) const = 0;
};

} // namespace torvek::xlsx
