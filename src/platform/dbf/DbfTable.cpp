/*
 * Reads and writes dBASE tables through shapelib, handling whole records as raw bytes. Creating or
 * opening a table yields a handle, from which the constructor derives the field list and the byte
 * offset of each field. Appending encodes values into a blank record at those offsets, and reading
 * decodes from the same places. Failures noted by the file hooks are checked after each record
 * operation and on closing, and are turned into exceptions. After closing, the field list remains
 * but records can no longer be reached.
 */
#include "DbfTable.h"

#include "DbfError.h"
#include "DbfFileHooks.h"
#include "DbfValueFormat.h"

#include "platform/codepage/SingleByteCodec.h"

#include <QFile>
#include <QFileInfo>

#include <shapefil.h>

namespace torvek::dbf {

// The open shapelib table; closing it writes the header and pending record.
struct DbfTable::Handle {
    explicit Handle(DBFHandle table) : dbf(table) {}
    ~Handle() {
        // Skipped after close(), which leaves dbf null, so the table is closed once. A failure to
        // write is not reported on this path.
        if (dbf)
            DBFClose(dbf);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // True when every write reached the file.
    bool close() {
        // DBFClose runs the close hook, which records the outcome for this thread. It has to be
        // read at once, before another table is closed.
        DBFClose(std::exchange(dbf, nullptr));
        return !DbfFileHooks::lastCloseFailed();
    }

    DBFHandle dbf;
};

namespace {

// The language driver byte dBASE and FoxPro keep for the code page.
const char* languageDriver(const codepage::SingleByteCodec& codec) {
    // Codecs are told apart by address, so this relies on win1251() returning the same object each
    // time. Any other codec gets the second driver.
    if (&codec == &codepage::SingleByteCodec::win1251())
        return "LDID/201";
    return "LDID/38";
}

QString withReason(const QString& message) {
    // Holds only what shapelib reported since the latest DbfFileHooks was made in this thread, so
    // an older table's message is not attached.
    const QByteArray reason = DbfFileHooks::lastError();
    return reason.isEmpty()
               ? message
               : message + QStringLiteral(" (") + QString::fromLocal8Bit(reason) + u')';
}

} // namespace

DbfTable::DbfTable(std::unique_ptr<Handle> handle, QString path,
                   const codepage::SingleByteCodec& codec)
    : handle_(std::move(handle)), path_(std::move(path)), codec_(&codec) {
    const int count = DBFGetFieldCount(handle_->dbf);
    int offset = 1; // the deletion flag comes first
    for (int i = 0; i < count; ++i) {
        // The extra, zeroed byte keeps the name terminated even at full length.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DbfFieldSpec field;
        DBFGetFieldInfo(handle_->dbf, i, name, &field.width, &field.decimals);
        field.name = QString::fromLatin1(name);
        field.type = DBFGetNativeFieldType(handle_->dbf, i);
        fields_.push_back(field);
        // Fields of widths 2 and 8 get offsets 1 and 3, and the record length comes to 11.
        offsets_.push_back(offset);
        offset += field.width;
    }
    recordLength_ = offset;
}

DbfTable::DbfTable(DbfTable&& other) noexcept = default;
DbfTable& DbfTable::operator=(DbfTable&& other) noexcept = default;
DbfTable::~DbfTable() = default;

DbfTable DbfTable::create(const QString& path, const std::vector<DbfFieldSpec>& fields,
                          const QDate& date) {
    return create(path, fields, codepage::SingleByteCodec::cp866(), date);
}

DbfTable DbfTable::create(const QString& path, const std::vector<DbfFieldSpec>& fields,
                          const codepage::SingleByteCodec& codec, const QDate& date) {
    // All fields are checked before the file is touched, because creating it replaces an existing
    // one.
    for (const DbfFieldSpec& field : fields)
        field.validate();
    // Must be declared before the hooks, which keep its address; locals are destroyed in reverse
    // order.
    const QByteArray native = QFile::encodeName(path);
    DbfFileHooks hooks(native);
    auto handle = std::make_unique<Handle>(
        DBFCreateLL(native.constData(), languageDriver(codec), hooks.hooks()));
    if (!handle->dbf)
        throw DbfError(withReason(QStringLiteral("Не удается создать файл %1").arg(path)));
    for (const DbfFieldSpec& field : fields) {
        const QByteArray name = field.name.toLatin1();
        if (DBFAddNativeFieldType(handle->dbf, name.constData(), field.type, field.width,
                                  field.decimals) < 0)
            throw DbfError(withReason(
                QStringLiteral("Не удается создать поле %1 в файле %2").arg(field.name, path)));
    }
    // shapelib takes the year counted from 1900, so 2024 is passed as 124.
    DBFSetLastModifiedDate(handle->dbf, date.year() - 1900, date.month(), date.day());
    return DbfTable(std::move(handle), path, codec);
}

DbfTable DbfTable::open(const QString& path) {
    return open(path, codepage::SingleByteCodec::cp866());
}

DbfTable DbfTable::open(const QString& path, const codepage::SingleByteCodec& codec) {
    const QByteArray native = QFile::encodeName(path);
    DbfFileHooks hooks(native);
    // Testing for a regular file first keeps a directory or a missing path from reaching shapelib.
    // The mode "rb" opens the table for reading only.
    auto handle = std::make_unique<Handle>(
        QFileInfo(path).isFile() ? DBFOpenLL(native.constData(), "rb", hooks.hooks()) : nullptr);
    if (!handle->dbf)
        throw DbfError(withReason(QStringLiteral("Не удается открыть таблицу dBASE %1").arg(path)));
    return DbfTable(std::move(handle), path, codec);
}

void DbfTable::close() {
    // The handle leaves the table before it is closed, so even when this throws the table counts
    // as closed, and a second call does nothing.
    if (handle_ && !std::exchange(handle_, nullptr)->close())
        throw DbfError(QStringLiteral("Не удается записать файл %1").arg(path_));
}

void DbfTable::fail(const QString& message) const {
    throw DbfError(QFileInfo(path_).fileName() + QStringLiteral(": ") + message);
}

int DbfTable::fieldIndex(QStringView name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int DbfTable::requireField(QStringView name) const {
    const int index = fieldIndex(name);
    if (index < 0)
        fail(QStringLiteral("нет поля %1").arg(name));
    return index;
}

QStringList DbfTable::missingFields(const QStringList& names) const {
    QStringList missing;
    for (const QString& name : names)
        if (fieldIndex(name) < 0)
            missing << name;
    return missing;
}

void DbfTable::requireFields(const QStringList& names) const {
    const QStringList missing = missingFields(names);
    if (!missing.isEmpty())
        throw DbfError(QStringLiteral("В файле %1 нет полей: %2")
                           .arg(path_, missing.join(QStringLiteral(", "))));
}

int DbfTable::recordCount() const {
    // A closed table reports no records, so a loop over the count simply does not run.
    return handle_ ? DBFGetRecordCount(handle_->dbf) : 0;
}

void DbfTable::append(const Values& values) {
    if (!handle_)
        fail(QStringLiteral("таблица закрыта"));
    // Writing at the index equal to the count is what makes shapelib add a record.
    const int record = recordCount();
    // Spaces serve twice: in the first byte they mean "not deleted", and in the rest they leave
    // unnamed fields blank.
    QByteArray bytes(recordLength_, ' ');
    for (const auto& [name, value] : values) {
        const auto index = static_cast<size_t>(requireField(name));
        const DbfFieldSpec& field = fields_[index];
        try {
            // Encoding goes into the local buffer only, so a bad value in any field throws before
            // shapelib sees the record. If a name occurs twice, the later value overwrites the
            // earlier one.
            DbfValueFormat::encode(field, value, *codec_, bytes.data() + offsets_[index]);
        } catch (const DbfError& error) {
            fail(QStringLiteral("запись %1, поле %2: %3")
                     .arg(record + 1)
                     .arg(field.name, error.message()));
        }
    }
    // shapelib holds the current record back and may write it later, so a disk failure can surface
    // at a following append or at close(). The flag stays set, so once it is raised every further
    // append throws.
    if (!DBFWriteTuple(handle_->dbf, record, bytes.data()) ||
        DbfFileHooks::failed(handle_->dbf->fp))
        fail(QStringLiteral("не удается записать запись %1").arg(record + 1));
}

const char* DbfTable::recordBytes(int record) {
    if (!handle_ || record < 0 || record >= recordCount())
        fail(QStringLiteral("нет записи %1").arg(record + 1));
    // The pointer refers to shapelib's own record buffer and holds only until another record is
    // loaded. Callers must use it at once and must not free it.
    const char* bytes = DBFReadTuple(handle_->dbf, record);
    if (!bytes || DbfFileHooks::failed(handle_->dbf->fp))
        fail(QStringLiteral("не удается прочитать запись %1").arg(record + 1));
    return bytes;
}

bool DbfTable::isDeleted(int record) {
    // Deleted records still count in recordCount() and can be read by value(), so a caller who
    // wants to leave them out has to ask here.
    return recordBytes(record)[0] == '*';
}

QVariant DbfTable::value(int record, QStringView name) {
    const auto index = static_cast<size_t>(requireField(name));
    const char* bytes = recordBytes(record);
    const DbfFieldSpec& field = fields_[index];
    try {
        return DbfValueFormat::decode(field, bytes + offsets_[index], *codec_);
    } catch (const DbfError& error) {
        // fail() is declared noreturn, which is why no return follows the handler.
        fail(QStringLiteral("запись %1, поле %2: %3")
                 .arg(record + 1)
                 .arg(field.name, error.message()));
    }
}

} // namespace torvek::dbf
