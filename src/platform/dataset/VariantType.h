#pragma once

#include <QVariant>

namespace torvek::dataset {

// The type of the value a QVariant holds; UnknownType for an empty QVariant
// and for a typed null. Read inline from the variant: QVariant::isNull and
// QVariant::typeId are calls into Qt, which typing and writing a row would
// make for every value.
inline int heldTypeId(const QVariant& value) {
    const QVariant::DataPtr& data = value.data_ptr();
    return data.is_null ? QMetaType::UnknownType : data.typeId();
}

} // namespace torvek::dataset
