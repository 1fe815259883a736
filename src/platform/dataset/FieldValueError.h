#pragma once

#include "Error.h"

namespace torvek::dataset {

// A value a field does not take: text that does not convert to the field's
// type, or a character the database cannot store. The message names the
// field by its column name; the control the user typed into names it by the
// caption the user knows it by (messageFor).
class FieldValueError : public Error {
public:
    // «Значение «abc» не подходит для поля «KOL_VO»».
    static FieldValueError notConvertible(const QString& value, const QString& fieldName);
    // «Символ «😀» (U+1F600) нельзя сохранить в поле «NAIM»».
    static FieldValueError unstorable(char32_t character, const QString& fieldName);

    QString messageFor(const QString& caption) const;

private:
    FieldValueError(QString lead, const QString& fieldName);

    QString lead_;
};

} // namespace torvek::dataset
