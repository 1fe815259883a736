#pragma once

#include "DbfFieldSpec.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace torvek::codepage {
class SingleByteCodec;
}

namespace torvek::dbf {

// A dBASE table (version byte 03h, no memo file) read or written record by
// record, fields found by name whatever their letter case. Text is converted
// from and to the table's code page (cp866 unless told otherwise); the header
// carries that code page's byte. Records are counted from 0 in the calls and
// from 1 in messages, as dBASE users count them. Every failure throws
// DbfError naming the file, and the field and record where there is one.
class DbfTable {
public:
    using Values = std::vector<std::pair<QString, QVariant>>;

    // A new empty table at exactly `path`, replacing any file of that name,
    // with the header date `date`.
    static DbfTable create(const QString& path, const std::vector<DbfFieldSpec>& fields,
                           const codepage::SingleByteCodec& codec,
                           const QDate& date = QDate::currentDate());
    static DbfTable create(const QString& path, const std::vector<DbfFieldSpec>& fields,
                           const QDate& date = QDate::currentDate());
    // An existing table at exactly `path`, for reading.
    static DbfTable open(const QString& path, const codepage::SingleByteCodec& codec);
    static DbfTable open(const QString& path);

    DbfTable(DbfTable&& other) noexcept;
    DbfTable& operator=(DbfTable&& other) noexcept;
    // Closes without throwing.
    ~DbfTable();

    // Writes what is pending and releases the file; throws when the file
    // could not be written whole.
    void close();

    const QString& path() const { return path_; }
    const std::vector<DbfFieldSpec>& fields() const { return fields_; }
    // -1 when the table has no such field.
    int fieldIndex(QStringView name) const;
    // The names of `names` the table lacks, in the order given.
    QStringList missingFields(const QStringList& names) const;
    // Throws DbfError naming the file and every missing field.
    void requireFields(const QStringList& names) const;
    int recordCount() const;

    // Appends one record; fields not named stay blank. A name the table lacks
    // or a value that does not fit its field throws, and nothing of the
    // record is written.
    void append(const Values& values);

    bool isDeleted(int record);
    // The value of a field of a record: see DbfValueFormat::decode. An
    // unknown field or a record out of range throws.
    QVariant value(int record, QStringView field);
    QString text(int record, QStringView field) { return value(record, field).toString(); }
    double number(int record, QStringView field) { return value(record, field).toDouble(); }
    QDate date(int record, QStringView field) { return value(record, field).toDate(); }

private:
    struct Handle;

    DbfTable(std::unique_ptr<Handle> handle, QString path, const codepage::SingleByteCodec& codec);

    const char* recordBytes(int record);
    int requireField(QStringView name) const;
    [[noreturn]] void fail(const QString& message) const;

    std::unique_ptr<Handle> handle_;
    QString path_;
    const codepage::SingleByteCodec* codec_;
    std::vector<DbfFieldSpec> fields_;
    std::vector<int> offsets_;
    int recordLength_ = 0;
};

} // namespace torvek::dbf
