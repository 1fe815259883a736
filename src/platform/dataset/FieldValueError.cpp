/*
 * Builds the messages for refused field values, keeping the text before the field name apart so
 * that the same message can be worded again with a caption.
 */
#include "FieldValueError.h"

#include "platform/fb/TextCodec.h"

namespace torvek::dataset {

namespace {

QString named(const QString& lead, const QString& field) {
    return lead + QStringLiteral("«") + field + QStringLiteral("»");
}

} // namespace

// The base class is built before the members, so named() reads the lead before it is moved into
// lead_.
FieldValueError::FieldValueError(QString lead, const QString& fieldName)
    : Error(named(lead, fieldName)), lead_(std::move(lead)) {}

FieldValueError FieldValueError::notConvertible(const QString& value, const QString& fieldName) {
    return {QStringLiteral("Значение «") + value + QStringLiteral("» не подходит для поля "),
            fieldName};
}

FieldValueError FieldValueError::unstorable(char32_t character, const QString& fieldName) {
    return {QStringLiteral("Символ ") + fb::TextCodec::characterName(character) +
                QStringLiteral(" нельзя сохранить в поле "),
            fieldName};
}

QString FieldValueError::messageFor(const QString& caption) const {
    return named(lead_, caption);
}

} // namespace torvek::dataset
