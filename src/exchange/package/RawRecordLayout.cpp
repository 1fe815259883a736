#include "RawRecordLayout.h"

#include "platform/fb/Client.h"
#include "platform/fb/Error.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace torvek::exchange {

static_assert(std::endian::native == std::endian::little,
              "raw record files hold the client's little-endian buffers");

namespace {

using Kind = RawColumn::Kind;

constexpr std::uint16_t nullCount = 0xFFFF;
constexpr std::uint32_t nullTime = 0xFFFFFFFF;
constexpr std::uint32_t timeUnitsPerDay = 864000000;

template <typename T> T load(const unsigned char* data) {
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

template <typename T> void store(unsigned char* data, T value) {
    std::memcpy(data, &value, sizeof value);
}

RawColumn describe(Firebird::IMessageMetadata* metadata, unsigned index) {
    fb::Status status;
    const unsigned type = metadata->getType(&status, index) & ~1u;
    RawColumn column;
    column.length = metadata->getLength(&status, index);
    column.messageOffset = metadata->getOffset(&status, index);
    column.nullOffset = metadata->getNullOffset(&status, index);
    status.check();
    switch (type) {
    case SQL_TEXT:
        column.kind = Kind::FixedText;
        return column;
    case SQL_VARYING:
        column.kind = Kind::VarText;
        if (column.length >= 2)
            return column;
        break;
    case SQL_SHORT:
        column.kind = Kind::SmallInt;
        return column;
    case SQL_LONG:
        column.kind = Kind::Integer;
        return column;
    case SQL_DOUBLE:
        column.kind = Kind::Double;
        return column;
    case SQL_TIMESTAMP:
        column.kind = Kind::Timestamp;
        return column;
    default:
        break;
    }
    const QString name = QString::fromUtf8(metadata->getAlias(&status, index));
    throw fb::Error::client(
        QStringLiteral("Столбец %1 нельзя передать в файле обмена: тип %2 длиной %3")
            .arg(name)
            .arg(type)
            .arg(column.length));
}

bool isNull(const unsigned char* message, const RawColumn& column) {
    return load<short>(message + column.nullOffset) != 0;
}

void writeNull(const RawColumn& column, unsigned char* field) {
    switch (column.kind) {
    case Kind::FixedText:
        std::memset(field, 0, column.length);
        return;
    case Kind::VarText:
        store<std::uint16_t>(field, nullCount);
        std::memset(field + 2, ' ', column.length - 2);
        return;
    case Kind::SmallInt:
        store(field, std::numeric_limits<std::int16_t>::min());
        return;
    case Kind::Integer:
        store(field, std::numeric_limits<std::int32_t>::min());
        return;
    case Kind::Double:
        store(field, std::numeric_limits<double>::quiet_NaN());
        return;
    case Kind::Timestamp:
        store<std::uint32_t>(field, 0);
        store<std::uint32_t>(field + 4, nullTime);
        return;
    }
}

// A variable-length value keeps its count; only n - 2 bytes of text fit.
void writeVarText(const unsigned char* value, const RawColumn& column, unsigned char* field) {
    const std::uint16_t count = load<std::uint16_t>(value);
    const unsigned room = column.length - 2;
    const unsigned kept = count < room ? count : room;
    store(field, count);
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
        return load<std::uint16_t>(field) == nullCount;
    case Kind::SmallInt:
        return load<std::int16_t>(field) == std::numeric_limits<std::int16_t>::min();
    case Kind::Integer:
        return load<std::int32_t>(field) == std::numeric_limits<std::int32_t>::min();
    case Kind::Double:
        return std::isnan(load<double>(field));
    case Kind::Timestamp:
        return load<std::uint32_t>(field + 4) == nullTime;
    }
    return false;
}

void readValue(const RawColumn& column, const unsigned char* field, unsigned char* value) {
    switch (column.kind) {
    case Kind::VarText: {
        const std::uint16_t count = load<std::uint16_t>(field);
        const unsigned room = column.length - 2;
        const std::uint16_t kept = count < room ? count : static_cast<std::uint16_t>(room);
        store(value, kept);
        std::memcpy(value + 2, field + 2, kept);
        return;
    }
    case Kind::Timestamp:
        if (load<std::uint32_t>(field + 4) >= timeUnitsPerDay)
            throw fb::Error::client(QStringLiteral("Неверное время суток в столбце даты: %1")
                                        .arg(load<std::uint32_t>(field + 4)));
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
    const unsigned used = count < 0 ? available : std::min(available, static_cast<unsigned>(count));
    RawRecordLayout layout;
    for (unsigned i = 0; i < used; ++i) {
        RawColumn column = describe(metadata, i);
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
        store<short>(message + column.nullOffset, null ? -1 : 0);
        if (!null)
            readValue(column, field, message + column.messageOffset);
    }
}

} // namespace torvek::exchange
