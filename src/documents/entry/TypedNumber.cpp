/*
 * Leaves parsing to the field's own conversion; null and a dataset error both become no value, so
 * callers need one test for unfinished typing.
 */
#include "TypedNumber.h"

#include "platform/dataset/Error.h"
#include "platform/dataset/Field.h"

namespace torvek::documents {

std::optional<double> TypedNumber::read(const dataset::Field& field, const QString& text) {
    try {
        const QVariant number = field.converted(text);
        if (number.isNull())
            return std::nullopt;
        return number.toDouble();
    } catch (const dataset::Error&) {
        return std::nullopt;
    }
}

} // namespace torvek::documents
