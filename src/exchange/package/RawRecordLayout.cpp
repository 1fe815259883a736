/*
 * Translates single rows between a Firebird message buffer and the packed row of a raw record
 * file. fromMetadata computes where each column lies on both sides, then toRecord and fromRecord
 * walk that list. Nulls have a flag in the message but none in the file, so writeNull and
 * readsAsNull must agree on the marker value for every kind. A new kind needs a case in both of
 * them and in kindOf, and one in readValue if a plain copy will not do.
 */
#include "RawRecordLayout.h"

#include "platform/fb/Client.h"
#include "platform/fb/Error.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

namespace torvek::exchange {

// Numbers and timestamps are copied byte for byte, so on a big-endian machine the files would come
// out in another byte order.
static_assert(std::endian::native == std::endian::little,
              "raw record files hold the client's little-endian buffers");

namespace {

using Kind = RawColumn::Kind;

constexpr std::uint16_t nullCount = 0xFFFF;
constexpr std::uint32_t nullTime = 0xFFFFFFFF;
// 24 * 60 * 60 * 10000, so the last valid time of day is 863999999, or 23:59:59.9999.
constexpr std::uint32_t timeUnitsPerDay = 864000000;

// How a declared type travels; none for a type the format cannot carry.
std::optional<Kind> kindOf(unsigned type, unsigned length) {
    switch (type) {
    case SQL_TEXT:
        return Kind::FixedText;
    case SQL_VARYING:
        // The count takes 2 of the declared bytes. With a length of 1, the unsigned length - 2
        // used further down would wrap round to a huge number.
        return length >= 2 ? std::optional(Kind::VarText) : std::nullopt;
    case SQL_SHORT:
        // The scale of a column is not looked at, so scaled numbers travel as their raw integer:
        // 12.34 in a NUMERIC(9,2) goes as 1234. Both ends must declare the same scale.
        return Kind::SmallInt;
    case SQL_LONG:
        return Kind::Integer;
    case SQL_DOUBLE:
        return Kind::Double;
    case SQL_TIMESTAMP:
        return Kind::Timestamp;
    default:
        return std::nullopt;
    }
}

RawColumn describe(Firebird::IMessageMetadata* metadata, unsigned index) {
    fb::Status status;
    // The lowest bit of a Firebird type code only says that the column may be null; clearing it
    // leaves the even SQL_* code that kindOf compares with.
    const unsigned type = metadata->getType(&status, index) & ~1u;
    RawColumn column;
    column.length = metadata->getLength(&status, index);
    column.messageOffset = metadata->getOffset(&status, index);
    column.nullOffset = metadata->getNullOffset(&status, index);
    status.check();
    if (const std::optional<Kind> kind = kindOf(type, column.length)) {
        column.kind = *kind;
        return column;
    }
    const QString name = QString::fromUtf8(metadata->getAlias(&status, index));
    throw fb::Error::client(
        QStringLiteral("Столбец %1 нельзя передать в файле обмена: тип %2 длиной %3")
            .arg(name)
            .arg(type)
            .arg(column.length));
}

bool isNull(const unsigned char* message, const RawColumn& column) {
    // Firebird sets this flag to -1 for a null and 0 for a value; anything other than 0 is taken
    // as null.
    return qFromUnaligned<short>(message + column.nullOffset) != 0;
}

void writeNull(const RawColumn& column, unsigned char* field) {
    switch (column.kind) {
    case Kind::FixedText:
        std::memset(field, 0, column.length);
        return;
    case Kind::VarText:
        qToUnaligned<std::uint16_t>(nullCount, field);
        // The text part is blanked as well, so the file does not pick up bytes left in the block
        // by an earlier row.
        std::memset(field + 2, ' ', column.length - 2);
        return;
    case Kind::SmallInt:
        qToUnaligned(std::numeric_limits<std::int16_t>::min(), field);
        return;
    case Kind::Integer:
        qToUnaligned(std::numeric_limits<std::int32_t>::min(), field);
        return;
    case Kind::Double:
        qToUnaligned(std::numeric_limits<double>::quiet_NaN(), field);
        return;
    case Kind::Timestamp:
        // The day number carries no meaning in a null; only the time part is tested on reading.
        qToUnaligned<std::uint32_t>(0, field);
        qToUnaligned<std::uint32_t>(nullTime, field + 4);
        return;
    }
}

// A variable-length value keeps its count; only n - 2 bytes of text fit.
void writeVarText(const unsigned char* value, const RawColumn& column, unsigned char* field) {
    // For VARCHAR(20) the field has room for 18 text bytes. A value of 20 bytes is stored with
    // count 20 and its first 18 bytes, while a value of 5 gets 13 blanks after it. The count is
    // written uncut, so readValue has to limit it.
    const std::uint16_t count = qFromUnaligned<std::uint16_t>(value);
    const unsigned room = column.length - 2;
    const unsigned kept = count < room ? count : room;
    qToUnaligned(count, field);
    std::memcpy(field + 2, value + 2, kept);
    std::memset(field + 2 + kept, ' ', room - kept);
}

bool allZero(const unsigned char* field, unsigned length) {
    for (unsigned i = 0; i < length; ++i) {
        if (field[i] != 0)
            return false;
    }
    return true;
}

bool readsAsNull(const RawColumn& column, const unsigned char* field) {
    switch (column.kind) {
    case Kind::FixedText:
        return allZero(field, column.length);
    case Kind::VarText:
        return qFromUnaligned<std::uint16_t>(field) == nullCount;
    case Kind::SmallInt:
        return qFromUnaligned<std::int16_t>(field) == std::numeric_limits<std::int16_t>::min();
    case Kind::Integer:
        return qFromUnaligned<std::int32_t>(field) == std::numeric_limits<std::int32_t>::min();
    case Kind::Double:
        // NaN compares unequal even to itself, so isnan is needed, and it accepts any NaN rather
        // than just the one writeNull stores.
        return std::isnan(qFromUnaligned<double>(field));
    case Kind::Timestamp:
        return qFromUnaligned<std::uint32_t>(field + 4) == nullTime;
    }
    return false;
}

// Call only after readsAsNull has said no: a null text count would be taken for a long value and
// cut to the room, and a null time would be refused as out of range.
void readValue(const RawColumn& column, const unsigned char* field, unsigned char* value) {
    switch (column.kind) {
    case Kind::VarText: {
        const std::uint16_t count = qFromUnaligned<std::uint16_t>(field);
        const unsigned room = column.length - 2;
        // Brings the count down to the bytes really present: a stored count of 20 in a 20-byte
        // field becomes 18. Without this the copy would run on into the next column.
        const std::uint16_t kept = count < room ? count : static_cast<std::uint16_t>(room);
        qToUnaligned(kept, value);
        std::memcpy(value + 2, field + 2, kept);
        return;
    }
    case Kind::Timestamp:
        // Only the time part is checked; the day number is passed on as it is.
        if (qFromUnaligned<std::uint32_t>(field + 4) >= timeUnitsPerDay)
            throw fb::Error::client(QStringLiteral("Неверное время суток в столбце даты: %1")
                                        .arg(qFromUnaligned<std::uint32_t>(field + 4)));
        std::memcpy(value, field, column.length);
        return;
    default:
        std::memcpy(value, field, column.length);
        return;
    }
}

} // namespace

RawRecordLayout RawRecordLayout::fromMetadata(Firebird::IMessageMetadata* metadata, int count) {
    fb::Status status;
    const unsigned available = metadata->getCount(&status);
    status.check();
    // A negative count takes every column, and a count above what the statement has is cut to that
    // number.
    const unsigned used = count < 0 ? available : std::min(available, static_cast<unsigned>(count));
    RawRecordLayout layout;
    for (unsigned i = 0; i < used; ++i) {
        RawColumn column = describe(metadata, i);
        // File columns lie back to back: lengths 8, 4 and 20 start at 0, 8 and 12 and make a
        // 32-byte row. The message offsets come from the client and may have gaps, so the two must
        // not be mixed.
        column.fileOffset = layout.rowLength_;
        layout.rowLength_ += column.length;
        layout.columns_.push_back(column);
    }
    return layout;
}

void RawRecordLayout::toRecord(const unsigned char* message, unsigned char* record) const {
    for (const RawColumn& column : columns_) {
        unsigned char* field = record + column.fileOffset;
        const unsigned char* value = message + column.messageOffset;
        // The flag is tested first because the value bytes of a null column need not hold anything
        // meaningful.
        if (isNull(message, column))
            writeNull(column, field);
        else if (column.kind == Kind::VarText)
            writeVarText(value, column, field);
        else
            std::memcpy(field, value, column.length);
    }
}

void RawRecordLayout::fromRecord(const unsigned char* record, unsigned char* message) const {
    for (const RawColumn& column : columns_) {
        const unsigned char* field = record + column.fileOffset;
        const bool null = readsAsNull(column, field);
        // The flag is written for values too, since the same message serves row after row and
        // would otherwise keep a null from the row before. For a null the old value bytes stay,
        // and the flag makes the server disregard them.
        qToUnaligned<short>(null ? -1 : 0, message + column.nullOffset);
        if (!null)
            readValue(column, field, message + column.messageOffset);
    }
}

} // namespace torvek::exchange
