#pragma once

#include <QString>

#include <optional>

namespace torvek::dataset {
class Field;
}

namespace torvek::documents {

// The number an edit's text stands for, read as the field reads typed text;
// nothing for empty text or text that is not a number.
class TypedNumber {
public:
    static std::optional<double> read(const dataset::Field& field, const QString& text);
};

} // namespace torvek::documents
