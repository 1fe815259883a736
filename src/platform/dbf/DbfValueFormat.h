#pragma once

#include "DbfFieldSpec.h"

#include <QVariant>

namespace torvek::codepage {
class SingleByteCodec;
}

namespace torvek::dbf {

// The bytes of one field value as dBASE keeps them: text in the table's code
// page padded with blanks, numbers right-aligned with their declared decimals,
// dates as YYYYMMDD, logicals as T or F, and blanks for an empty value.
class DbfValueFormat {
public:
    // Writes exactly `field.width` bytes. A value that does not fit (too wide,
    // not a number for a numeric field, a character the code page lacks, not a
    // date) throws DbfError saying why; nothing is ever cut or starred.
    // Numbers are rounded to the field's decimals.
    static void encode(const DbfFieldSpec& field, const QVariant& value,
                       const codepage::SingleByteCodec& codec, char* out);
    // Text without its trailing blanks; a number as qlonglong when it has no
    // fraction part written, else double; a QDate; a bool. Blanks read as
    // null. Bytes that do not read as the field's type throw DbfError.
    static QVariant decode(const DbfFieldSpec& field, const char* bytes,
                           const codepage::SingleByteCodec& codec);
};

} // namespace torvek::dbf
