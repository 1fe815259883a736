/*
 * Gives typed access to one column of the dataset's current row. A field stores no value: reads
 * fetch it from the dataset by column index, and writes hand it back the same way. On a write, a
 * value already of the field's type skips conversion, other values are converted or refused, and
 * text is also checked for characters that cannot be stored. Refusals are thrown before the
 * dataset is called, so a rejected value leaves the row as it was.
 */
#include "Field.h"

#include "Dataset.h"
#include "DisplayFormat.h"
#include "Error.h"
#include "FieldValueError.h"
#include "VariantType.h"

#include "platform/fb/TextCodec.h"

namespace torvek::dataset {

namespace {

bool isText(const QVariant& value) {
    return value.metaType().id() == QMetaType::QString;
}

// True when converted() would give the value back as it is, so that a value
// of the field's own type is taken without a conversion.
bool hasOwnType(fb::ColumnType type, const QVariant& value) {
    const int typeId = heldTypeId(value);
    switch (type) {
    case fb::ColumnType::Text:
    case fb::ColumnType::Blob:
        return typeId == QMetaType::QString;
    case fb::ColumnType::Integer:
        return typeId == QMetaType::Int;
    case fb::ColumnType::Double:
        return typeId == QMetaType::Double;
    // The type test must come first, because the cast relies on it. An invalid date fails this
    // test and goes to converted(), which refuses it unless the variant is null.
    case fb::ColumnType::DateTime:
        return typeId == QMetaType::QDateTime &&
               static_cast<const QDateTime*>(value.constData())->isValid();
    case fb::ColumnType::Date:
        return typeId == QMetaType::QDate &&
               static_cast<const QDate*>(value.constData())->isValid();
    default:
        return false;
    }
}

QDateTime parseDateTime(const QString& text) {
    // The full form is tried first, then the date alone at midnight: "05.03.2001" becomes 5 March
    // 2001, 00:00. Other text gives an invalid moment, which the caller must check.
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
    return moment;
}

} // namespace

Field::Field(Dataset& dataset, QString name, fb::ColumnType type, int width, int index)
    : dataset_(&dataset), name_(std::move(name)), type_(type), width_(width), index_(index) {}

QString Field::displayFormat() const {
    return dataset_->displayFormat(name_);
}

QVariant Field::value() const {
    return dataset_->currentValue(index_);
}

bool Field::isNull() const {
    return value().isNull();
}

QString Field::asString() const {
    return DisplayFormat::plain(value(), type_);
}

double Field::asDouble() const {
    // Null reads as 0 here and in asInt(), so isNull() is needed to tell it from a stored zero.
    return value().toDouble();
}

qint64 Field::asInt() const {
    return value().toLongLong();
}

QDateTime Field::asDateTime() const {
    const QVariant current = value();
    if (current.metaType().id() == QMetaType::QDate)
        return QDateTime(current.toDate(), QTime(0, 0));
    return current.toDateTime();
}

QString Field::displayText() const {
    return displayText(value());
}

QString Field::displayText(const QVariant& value) const {
    return DisplayFormat::apply(value, type_, displayFormat());
}

void Field::setValue(const QVariant& value) {
    if (!hasOwnType(type_, value))
        dataset_->setFieldValue(index_, converted(value));
    else if (isText(value))
        dataset_->setFieldValue(index_, storable(value.toString()));
    else
        dataset_->setFieldValue(index_, value);
}

QString Field::storable(const QString& text) const {
    // A result of 0 means that every character can be stored. The text is returned unchanged or
    // refused, never altered.
    if (const char32_t character = fb::TextCodec::firstUnstorable(text))
        throw FieldValueError::unstorable(character, name_);
    return text;
}

QVariant Field::converted(const QVariant& value) const {
    if (!value.isValid() || value.isNull())
        return QVariant();
    if (type_ == fb::ColumnType::Text || type_ == fb::ColumnType::Blob)
        return storable(value.toString());
    const bool fromText = isText(value);
    // Trimming applies to types other than text and blob, which returned above with their spaces
    // kept. Three spaces typed into a number field therefore become null.
    const QString text = fromText ? value.toString().trimmed() : QString();
    if (fromText && text.isEmpty())
        return QVariant();
    const auto refuse = [&]() { return FieldValueError::notConvertible(value.toString(), name_); };
    bool ok = true;
    switch (type_) {
    case fb::ColumnType::Integer: {
        const qint64 number = fromText ? text.toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            throw refuse();
        // Numbers that fit go back to int, the type hasOwnType() accepts directly. A larger one
        // such as 3000000000 stays a qint64 instead of being cut.
        if (number >= INT32_MIN && number <= INT32_MAX)
            return static_cast<int>(number);
        return number;
    }
    case fb::ColumnType::Double: {
        // The comma is replaced in a copy, so "1,5" and "1.5" both give 1.5. "1,234.5" turns into
        // "1.234.5" and is refused, so thousands separators are not accepted.
        const double number =
            fromText ? QString(text).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                     : value.toDouble(&ok);
        if (!ok)
            throw refuse();
        return number;
    }
    case fb::ColumnType::DateTime:
    case fb::ColumnType::Date: {
        QDateTime moment;
        if (fromText)
            moment = parseDateTime(text);
        else if (value.metaType().id() == QMetaType::QDate)
            moment = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.metaType().id() == QMetaType::QDateTime)
            moment = value.toDateTime();
        // Also catches values that are neither text nor a date, such as a number, since they leave
        // the moment unset.
        if (!moment.isValid())
            throw refuse();
        if (type_ == fb::ColumnType::Date)
            return moment.date();
        return moment;
    }
    default:
        return value;
    }
}

} // namespace torvek::dataset
