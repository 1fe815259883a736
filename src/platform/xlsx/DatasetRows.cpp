/*
 * Reads a dataset with the field's own index as the column number; an unknown field name gives -1,
 * and a closed dataset counts no rows.
 */
#include "DatasetRows.h"

#include "platform/dataset/Dataset.h"

namespace torvek::xlsx {

int DatasetRows::columnIndex(QStringView name) const {
    const dataset::Field* field = dataset_.findField(name);
    return field ? field->index() : -1;
}

int DatasetRows::rowCount() const {
    return dataset_.isOpen() ? dataset_.recordCount() : 0;
}

QVariant DatasetRows::value(int row, int column) const {
    return dataset_.rowValue(row, column);
}

} // namespace torvek::xlsx
