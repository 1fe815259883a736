#pragma once

#include "platform/fb/Statement.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace torvek::dataset {

class Dataset;

// One column of a dataset's select. Its value is that of the dataset's current
// row: the row as fetched in browse state, the row being typed in edit and
// insert state. A field stays valid while the select keeps a column of its name.
class Field {
public:
    Field(Dataset& dataset, QString name, fb::ColumnType type, int width, int index);

    const QString& name() const { return name_; }
    fb::ColumnType type() const { return type_; }
    // The declared width in characters of a text column, 0 for others.
    int width() const { return width_; }
    int index() const { return index_; }
    bool isNumeric() const { return isNumericType(type_); }
    static bool isNumericType(fb::ColumnType type) {
        return type == fb::ColumnType::Integer || type == fb::ColumnType::Double;
    }
    // Set through Dataset::setDisplayFormat, so that it can be set before the
    // dataset has ever met the server.
    QString displayFormat() const;

    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    double asDouble() const;
    qint64 asInt() const;
    QDateTime asDateTime() const;
    QString displayText() const;
    // Any value of this field shown by its display format.
    QString displayText(const QVariant& value) const;

    // Only in edit or insert state. Text is converted to the field's type
    // ("1,5" to a number, "05.03.2001" to a date); empty text of a number or
    // date field is null. A value that does not convert, or text with a
    // character the database cannot store, throws FieldValueError.
    void setValue(const QVariant& value);
    QVariant converted(const QVariant& value) const;

private:
    friend class Dataset;

    QString storable(const QString& text) const;

    Dataset* dataset_;
    QString name_;
    fb::ColumnType type_;
    int width_;
    int index_;
};

} // namespace torvek::dataset
