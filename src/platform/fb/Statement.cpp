/*
 * Prepares one SQL statement, binds its parameters, runs it and reads back the rows. The
 * constructor describes parameters and columns as slots, whose offsets locate values and null
 * flags in two message buffers shared with the library. Setters convert into the input buffer,
 * execute sends it, fetch fills the output buffer, and the getters convert from there, so a row
 * has to be read before the next fetch. Setters and getters hand a value on to one another when
 * the slot's type differs from the one asked for. Blobs live outside the buffers, which hold just
 * their ids.
 */
#include "Statement.h"

#include "Attachment.h"
#include "Client.h"
#include "Error.h"
#include "TextCodec.h"
#include "Transaction.h"

#include <cmath>
#include <cstring>

namespace torvek::fb {

namespace {

// The lowest bit of a Firebird type code says that the value may be null; without it SQL_LONG,
// 496, and its nullable form 497 compare equal.
constexpr unsigned kindOf(unsigned type) {
    return type & ~1u;
}

// Exact decimals travel as integers with a negative scale, so a nonzero scale makes the column a
// Double: SQL_LONG with scale -2 holds 12.34 as 1234.
ColumnType columnTypeOf(unsigned type, int scale) {
    switch (kindOf(type)) {
    case SQL_TEXT:
    case SQL_VARYING:
        return ColumnType::Text;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return scale == 0 ? ColumnType::Integer : ColumnType::Double;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return ColumnType::Double;
    case SQL_TIMESTAMP:
        return ColumnType::DateTime;
    case SQL_TYPE_DATE:
        return ColumnType::Date;
    case SQL_TYPE_TIME:
        return ColumnType::Time;
    case SQL_BLOB:
        return ColumnType::Blob;
    case SQL_BOOLEAN:
        return ColumnType::Boolean;
    default:
        return ColumnType::Other;
    }
}

// The library chooses the offsets inside a message buffer, so values are copied bytewise; a cast
// pointer would depend on alignment and break the aliasing rules.
template <typename T> T load(const unsigned char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T> void store(unsigned char* data, T value) {
    std::memcpy(data, &value, sizeof value);
}

double powerOfTen(int exponent) {
    return std::pow(10.0, exponent);
}

ISC_DATE encodeDate(const QDate& date) {
    return Client::util()->encodeDate(date.year(), date.month(), date.day());
}

// Firebird counts fractions in ten-thousandths of a second, so 250 ms becomes 2500; decodeTime
// divides by ten to get back.
ISC_TIME encodeTime(const QTime& time) {
    return Client::util()->encodeTime(time.hour(), time.minute(), time.second(), time.msec() * 10);
}

QDate decodeDate(ISC_DATE date) {
    unsigned year = 0, month = 0, day = 0;
    Client::util()->decodeDate(date, &year, &month, &day);
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

QTime decodeTime(ISC_TIME time) {
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    Client::util()->decodeTime(time, &hours, &minutes, &seconds, &fractions);
    return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
                 static_cast<int>(fractions / 10));
}

Error conversionError(const QString& what, int index) {
    return Error::client(
        QStringLiteral("Значение параметра %1 нельзя преобразовать: %2").arg(index + 1).arg(what));
}

} // namespace

// Execution and blob access take their handles from the transaction passed here, so it has to stay
// usable while the statement is in use. The order of the steps matters: clearParams writes null
// flags at the offsets found by describe, into a buffer that must have its size by then.
Statement::Statement(Transaction& transaction, const QString& sql) : transaction_(transaction) {
    Status status;
    const QByteArray text = TextCodec::encodeOrThrow(sql);
    statement_ = transaction_.attachment().handle()->prepare(
        &status, transaction_.handle(), static_cast<unsigned>(text.size()), text.constData(),
        Attachment::dialect, Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();

    inMetadata_ = statement_->getInputMetadata(&status);
    status.check();
    outMetadata_ = statement_->getOutputMetadata(&status);
    status.check();
    const unsigned type = statement_->getType(&status);
    status.check();
    // A select is read through a cursor. A statement that returns its single row at once, such as
    // EXECUTE PROCEDURE, takes the other way through execute and fetch.
    hasCursor_ = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;

    params_ = describe(inMetadata_);
    columns_ = describe(outMetadata_);
    inBuffer_.assign(inMetadata_->getMessageLength(&status), 0);
    status.check();
    outBuffer_.assign(outMetadata_->getMessageLength(&status), 0);
    status.check();
    // A parameter the caller does not set is therefore sent as NULL.
    clearParams();
}

// Errors go into a status that is not checked, because a destructor must not throw. The cursor is
// closed before the statement it came from is freed.
Statement::~Statement() {
    Status status;
    if (cursor_)
        cursor_->close(&status);
    status.clear();
    if (inMetadata_)
        inMetadata_->release();
    if (outMetadata_)
        outMetadata_->release();
    if (statement_)
        statement_->free(&status);
}

// Copies the layout out of the library's metadata so that later access needs no calls to it. Names
// are kept in upper case; offset is where the value lies in the message, and nullOffset is where
// its two-byte null flag lies.
std::vector<Statement::Slot> Statement::describe(Firebird::IMessageMetadata* metadata) {
    Status status;
    const unsigned count = metadata->getCount(&status);
    status.check();
    std::vector<Slot> result(count);
    for (unsigned i = 0; i < count; ++i) {
        Slot& slot = result[i];
        slot.name = QString::fromUtf8(metadata->getAlias(&status, i)).toUpper();
        slot.type = metadata->getType(&status, i);
        slot.subType = metadata->getSubType(&status, i);
        slot.scale = metadata->getScale(&status, i);
        slot.length = metadata->getLength(&status, i);
        slot.offset = metadata->getOffset(&status, i);
        slot.nullOffset = metadata->getNullOffset(&status, i);
        status.check();
        slot.columnType = columnTypeOf(slot.type, slot.scale);
    }
    return result;
}

Statement::Slot& Statement::param(int index) {
    if (index < 0 || index >= paramCount())
        throw Error::client(QStringLiteral("Нет параметра с номером %1").arg(index + 1));
    return params_[static_cast<size_t>(index)];
}

const Statement::Slot& Statement::column(int index) const {
    if (index < 0 || index >= columnCount())
        throw Error::client(QStringLiteral("Нет столбца с номером %1").arg(index + 1));
    return columns_[static_cast<size_t>(index)];
}

void Statement::clearParams() {
    for (int i = 0; i < paramCount(); ++i)
        setNull(i);
}

void Statement::setNull(int index) {
    const Slot& slot = param(index);
    // The flag is a signed short: -1 means NULL, and 0 means that a value is present. The value
    // bytes are left as they are.
    store<short>(inBuffer_.data() + slot.nullOffset, -1);
}

void Statement::markNotNull(const Slot& slot) {
    store<short>(inBuffer_.data() + slot.nullOffset, 0);
}

// Character and blob slots take the encoded text; for other types it is parsed and passed to the
// matching setter. The null flag is cleared after the data is written, so a refused value leaves
// the flag as it was.
void Statement::setString(int index, const QString& value) {
    const Slot& slot = param(index);
    switch (kindOf(slot.type)) {
    case SQL_TEXT:
    case SQL_VARYING: {
        const QByteArray bytes = TextCodec::encodeOrThrow(value);
        // WIN1251 has one byte per character, so the byte count can be compared with the slot's
        // width and reported as characters.
        if (static_cast<unsigned>(bytes.size()) > slot.length)
            throw Error::client(
                QStringLiteral("Текст длиной %1 не помещается в параметр %2 шириной %3 символов")
                    .arg(bytes.size())
                    .arg(index + 1)
                    .arg(slot.length));
        unsigned char* data = paramData(slot);
        if (kindOf(slot.type) == SQL_TEXT) {
            // CHAR data carries no length, so the rest of the slot is filled with blanks: `AB` in
            // a five-wide slot is stored with three blanks after it.
            std::memset(data, ' ', slot.length);
            std::memcpy(data, bytes.constData(), static_cast<size_t>(bytes.size()));
        } else {
            store<unsigned short>(data, static_cast<unsigned short>(bytes.size()));
            std::memcpy(data + sizeof(unsigned short), bytes.constData(),
                        static_cast<size_t>(bytes.size()));
        }
        markNotNull(slot);
        return;
    }
    case SQL_BLOB:
        writeBlob(slot, TextCodec::encodeOrThrow(value));
        return;
    default:
        break;
    }

    switch (slot.columnType) {
    case ColumnType::Integer: {
        bool ok = false;
        const qint64 number = value.trimmed().toLongLong(&ok);
        if (!ok)
            throw conversionError(QStringLiteral("«%1» не целое число").arg(value), index);
        setInt(index, number);
        return;
    }
    case ColumnType::Double: {
        bool ok = false;
        const double number =
            QString(value).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        if (!ok)
            throw conversionError(QStringLiteral("«%1» не число").arg(value), index);
        setDouble(index, number);
        return;
    }
    case ColumnType::DateTime:
    case ColumnType::Date: {
        const QString text = value.trimmed();
        // The form with a time is tried first; a bare date such as `01.02.2003` fails that pattern
        // and then gets midnight.
        QDateTime moment = QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        if (!moment.isValid())
            moment = QDateTime(QDate::fromString(text, QStringLiteral("dd.MM.yyyy")), QTime(0, 0));
        if (!moment.isValid())
            throw conversionError(QStringLiteral("«%1» не дата").arg(value), index);
        setDateTime(index, moment);
        return;
    }
    default:
        throw conversionError(QStringLiteral("тип параметра не текстовый"), index);
    }
}

// SQL_SHORT and SQL_LONG slots pass a value that is too wide, or that needs a scale, on to
// setDouble, which applies the scale and throws when the result does not fit: 12 with scale -2 is
// stored as 1200, and 40000 for an unscaled SQL_SHORT is refused. SQL_INT64 handles its scale
// here.
void Statement::setInt(int index, qint64 value) {
    const Slot& slot = param(index);
    unsigned char* data = paramData(slot);
    const auto scaled = [&]() {
        return static_cast<qint64>(
            std::llround(static_cast<double>(value) * powerOfTen(-slot.scale)));
    };
    switch (kindOf(slot.type)) {
    case SQL_SHORT:
        if (value < -32768 || value > 32767 || slot.scale != 0)
            return setDouble(index, static_cast<double>(value));
        store<short>(data, static_cast<short>(value));
        break;
    case SQL_LONG:
        if (slot.scale != 0 || value < INT32_MIN || value > INT32_MAX)
            return setDouble(index, static_cast<double>(value));
        store<ISC_LONG>(data, static_cast<ISC_LONG>(value));
        break;
    case SQL_INT64:
        store<ISC_INT64>(data, slot.scale == 0 ? value : scaled());
        break;
    case SQL_BOOLEAN:
        store<unsigned char>(data, value != 0 ? 1 : 0);
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return setDouble(index, static_cast<double>(value));
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        return setString(index, QString::number(value));
    default:
        throw conversionError(QStringLiteral("целое число в нечисловой параметр"), index);
    }
    markNotNull(slot);
}

void Statement::setDouble(int index, double value) {
    const Slot& slot = param(index);
    unsigned char* data = paramData(slot);
    // A negative scale moves the decimals into the integer: 12.34 with scale -2 becomes 1234.
    // Rounding comes before the range check, which thus sees the number that would be stored.
    // Floating-point slots take the unscaled value.
    const double scaled = std::round(value * powerOfTen(-slot.scale));
    // NaN fails both comparisons, so integer slots refuse it.
    const auto fits = [&](double low, double high) { return scaled >= low && scaled <= high; };
    switch (kindOf(slot.type)) {
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        store<double>(data, value);
        break;
    case SQL_FLOAT:
        store<float>(data, static_cast<float>(value));
        break;
    case SQL_SHORT:
        if (!fits(-32768.0, 32767.0))
            throw conversionError(QString::number(value, 'g', 17), index);
        store<short>(data, static_cast<short>(scaled));
        break;
    case SQL_LONG:
        if (!fits(-2147483648.0, 2147483647.0))
            throw conversionError(QString::number(value, 'g', 17), index);
        store<ISC_LONG>(data, static_cast<ISC_LONG>(scaled));
        break;
    case SQL_INT64:
        // The bound lies a little inside the 64-bit limit of about 9.223e18, because the largest
        // qint64 has no exact double and the cast must not overflow.
        if (!fits(-9.2e18, 9.2e18))
            throw conversionError(QString::number(value, 'g', 17), index);
        store<ISC_INT64>(data, static_cast<ISC_INT64>(scaled));
        break;
    case SQL_TEXT:
    case SQL_VARYING:
    case SQL_BLOB:
        // Fifteen significant digits hide binary noise: 0.1 is written as `0.1`, where seventeen
        // would give 0.10000000000000001.
        return setString(index, QString::number(value, 'g', 15));
    default:
        throw conversionError(QStringLiteral("число в нечисловой параметр"), index);
    }
    markNotNull(slot);
}

// An invalid moment becomes NULL. A DATE slot keeps just the date and a TIME slot just the time of
// day, while a text slot gets the same format that setString parses.
void Statement::setDateTime(int index, const QDateTime& value) {
    const Slot& slot = param(index);
    if (!value.isValid())
        return setNull(index);
    unsigned char* data = paramData(slot);
    switch (kindOf(slot.type)) {
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP stamp;
        stamp.timestamp_date = encodeDate(value.date());
        stamp.timestamp_time = encodeTime(value.time());
        store(data, stamp);
        break;
    }
    case SQL_TYPE_DATE:
        store(data, encodeDate(value.date()));
        break;
    case SQL_TYPE_TIME:
        store(data, encodeTime(value.time()));
        break;
    case SQL_TEXT:
    case SQL_VARYING:
        return setString(index, value.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    default:
        throw conversionError(QStringLiteral("дата в параметр другого типа"), index);
    }
    markNotNull(slot);
}

// The variant's stored type picks the setter, and that setter adapts to the slot. Booleans pass as
// 1 or 0, which suits both BOOLEAN and numeric slots. A plain date gets midnight, and types
// without a case go as text.
void Statement::setValue(int index, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return setNull(index);
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return setString(index, value.toString());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return setInt(index, value.toLongLong());
    case QMetaType::Bool:
        return setInt(index, value.toBool() ? 1 : 0);
    case QMetaType::Double:
    case QMetaType::Float:
        return setDouble(index, value.toDouble());
    case QMetaType::QDateTime:
        return setDateTime(index, value.toDateTime());
    case QMetaType::QDate:
        return setDateTime(index, QDateTime(value.toDate(), QTime(0, 0)));
    default:
        return setString(index, value.toString());
    }
}

// The blob is created in the statement's transaction, and its id is stored in the slot after a
// successful close. Data goes in pieces of at most 32768 bytes: 70000 bytes take 32768, 32768 and
// 4464. Empty input writes no segment and gives an empty blob, not NULL.
void Statement::writeBlob(const Slot& slot, const QByteArray& bytes) {
    Status status;
    ISC_QUAD id{};
    Firebird::IBlob* blob = transaction_.attachment().handle()->createBlob(
        &status, transaction_.handle(), &id, 0, nullptr);
    status.check();
    constexpr qsizetype segment = 32 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += segment) {
        const auto length = static_cast<unsigned>(std::min(segment, bytes.size() - at));
        blob->putSegment(&status, length, bytes.constData() + at);
        if (status.failed()) {
            // Cancelling uses a status of its own, so the error from putSegment is still there for
            // the check that throws it.
            Status cancel;
            blob->cancel(&cancel);
            status.check();
        }
    }
    blob->close(&status);
    status.check();
    store(paramData(slot), id);
    markNotNull(slot);
}

QString Statement::readBlob(const unsigned char* blobId) const {
    Status status;
    ISC_QUAD id = load<ISC_QUAD>(blobId);
    Firebird::IBlob* blob = transaction_.attachment().handle()->openBlob(
        &status, transaction_.handle(), &id, 0, nullptr);
    status.check();
    QByteArray bytes;
    char buffer[32 * 1024];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(&status, sizeof buffer, buffer, &length);
        if (result == Firebird::IStatus::RESULT_NO_DATA)
            break;
        // RESULT_SEGMENT means that the current segment did not fit the buffer and its rest
        // follows with the next call, so these bytes are appended just like those of RESULT_OK.
        if (result != Firebird::IStatus::RESULT_OK && result != Firebird::IStatus::RESULT_SEGMENT) {
            Status closing;
            blob->close(&closing);
            status.check();
        }
        bytes.append(buffer, length);
    }
    blob->close(&status);
    status.check();
    return TextCodec::decode(bytes.constData(), bytes.size());
}

// Closes the cursor of an earlier run first, so the statement can be run again. Parameters keep
// their values between runs, because the input buffer is left alone.
void Statement::execute() {
    close();
    Status status;
    Firebird::ITransaction* transaction = transaction_.handle();
    if (hasCursor_) {
        cursor_ = statement_->openCursor(&status, transaction, inMetadata_, inBuffer_.data(),
                                         outMetadata_, 0);
        status.check();
        return;
    }
    statement_->execute(&status, transaction, inMetadata_, inBuffer_.data(), outMetadata_,
                        outBuffer_.data());
    status.check();
    // Without a cursor the output row is already in the buffer, and this flag makes fetch report
    // it. A statement with no output columns leaves it false.
    singletonPending_ = !columns_.empty();
}

// With a cursor, the next row overwrites the last one in the output buffer; false means the end of
// the rows or no open cursor. Without one, the pending flag is returned and cleared in one step,
// so a loop over fetch sees a single row.
bool Statement::fetch() {
    if (!hasCursor_)
        return std::exchange(singletonPending_, false);
    if (!cursor_)
        return false;
    Status status;
    const int result = cursor_->fetchNext(&status, outBuffer_.data());
    status.check();
    return result == Firebird::IStatus::RESULT_OK;
}

void Statement::close() {
    singletonPending_ = false;
    if (!cursor_)
        return;
    Status status;
    cursor_->close(&status);
    // A successful close releases the cursor object itself; after a failed one it is released
    // here. The pointer is cleared before the check, so a throw leaves no dangling cursor for the
    // destructor.
    if (status.failed())
        cursor_->release();
    cursor_ = nullptr;
    status.check();
}

int Statement::affectedRows() {
    Status status;
    const ISC_UINT64 count = statement_->getAffectedRecords(&status);
    status.check();
    return static_cast<int>(count);
}

QString Statement::columnName(int index) const {
    return column(index).name;
}

ColumnType Statement::columnType(int index) const {
    return column(index).columnType;
}

// The length in bytes equals characters in WIN1251; types other than Text give 0.
int Statement::columnWidth(int index) const {
    const Slot& slot = column(index);
    return slot.columnType == ColumnType::Text ? static_cast<int>(slot.length) : 0;
}

// Case does not matter, and among duplicate names the first column wins. A missing name gives -1,
// which the getters refuse with an error.
int Statement::columnIndex(QStringView name) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool Statement::isNull(int index) const {
    const Slot& slot = column(index);
    return load<short>(outBuffer_.data() + slot.nullOffset) != 0;
}

// NULL gives a null QString. Types without a case here go through value(), which calls back for
// Text and Blob alone; both have returned by then, so the two methods do not loop.
QString Statement::asString(int index) const {
    const Slot& slot = column(index);
    if (isNull(index))
        return QString();
    const unsigned char* data = columnData(slot);
    switch (kindOf(slot.type)) {
    case SQL_TEXT: {
        const char* text = reinterpret_cast<const char*>(data);
        qsizetype length = slot.length;
        // CHAR values arrive padded to the full width, so trailing blanks are dropped; those of a
        // VARCHAR are kept.
        while (length > 0 && text[length - 1] == ' ')
            --length;
        return TextCodec::decode(text, length);
    }
    case SQL_VARYING:
        return TextCodec::decode(reinterpret_cast<const char*>(data + sizeof(unsigned short)),
                                 load<unsigned short>(data));
    case SQL_BLOB:
        return readBlob(data);
    default:
        break;
    }
    switch (slot.columnType) {
    case ColumnType::Integer:
        return QString::number(asInt(index));
    case ColumnType::Double:
        return QString::number(asDouble(index), 'g', 15);
    case ColumnType::DateTime:
        return asDateTime(index).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        return value(index).toString();
    }
}

// NULL reads as 0. Scaled integers and floating-point values are rounded to the nearest whole
// number, so 1275 with scale -2, that is 12.75, gives 13. Other types are parsed from their text,
// and text that is not a whole number gives 0.
qint64 Statement::asInt(int index) const {
    const Slot& slot = column(index);
    if (isNull(index))
        return 0;
    const unsigned char* data = columnData(slot);
    switch (kindOf(slot.type)) {
    case SQL_SHORT:
        return slot.scale == 0 ? load<short>(data) : std::llround(asDouble(index));
    case SQL_LONG:
        return slot.scale == 0 ? load<ISC_LONG>(data) : std::llround(asDouble(index));
    case SQL_INT64:
        return slot.scale == 0 ? load<ISC_INT64>(data) : std::llround(asDouble(index));
    case SQL_BOOLEAN:
        return load<unsigned char>(data);
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return std::llround(asDouble(index));
    default:
        return asString(index).trimmed().toLongLong();
    }
}

double Statement::asDouble(int index) const {
    const Slot& slot = column(index);
    if (isNull(index))
        return 0.0;
    const unsigned char* data = columnData(slot);
    // Undoes the scaling: 1234 with scale -2 is 1234 * 0.01 = 12.34.
    const double scale = powerOfTen(slot.scale);
    switch (kindOf(slot.type)) {
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(data);
    case SQL_FLOAT:
        return load<float>(data);
    case SQL_SHORT:
        return load<short>(data) * scale;
    case SQL_LONG:
        return load<ISC_LONG>(data) * scale;
    case SQL_INT64:
        return static_cast<double>(load<ISC_INT64>(data)) * scale;
    default:
        return asString(index).trimmed().toDouble();
    }
}

// A DATE column gets midnight. NULL and other column types, TIME and text among them, give an
// invalid QDateTime instead of an error.
QDateTime Statement::asDateTime(int index) const {
    const Slot& slot = column(index);
    if (isNull(index))
        return QDateTime();
    const unsigned char* data = columnData(slot);
    switch (kindOf(slot.type)) {
    case SQL_TIMESTAMP: {
        const auto stamp = load<ISC_TIMESTAMP>(data);
        return QDateTime(decodeDate(stamp.timestamp_date), decodeTime(stamp.timestamp_time));
    }
    case SQL_TYPE_DATE:
        return QDateTime(decodeDate(load<ISC_DATE>(data)), QTime(0, 0));
    default:
        return QDateTime();
    }
}

QVariant Statement::value(int index) const {
    const Slot& slot = column(index);
    if (isNull(index))
        return QVariant();
    switch (slot.columnType) {
    case ColumnType::Text:
    case ColumnType::Blob:
        return asString(index);
    case ColumnType::Integer:
        // A 64-bit column yields a qint64 and the narrower ones an int, so the variant's type
        // reflects the column's width.
        if (kindOf(slot.type) == SQL_INT64)
            return asInt(index);
        return static_cast<int>(asInt(index));
    case ColumnType::Double:
        return asDouble(index);
    case ColumnType::DateTime:
        return asDateTime(index);
    case ColumnType::Date:
        // Date and Time are decoded straight from the buffer, since asDateTime would add a time of
        // day to one and has no case for the other.
        return decodeDate(load<ISC_DATE>(columnData(slot)));
    case ColumnType::Time:
        return decodeTime(load<ISC_TIME>(columnData(slot)));
    case ColumnType::Boolean:
        return load<unsigned char>(columnData(slot)) != 0;
    default:
        return QVariant();
    }
}

} // namespace torvek::fb
