/*
 * Converts between QVariant values and the fixed-width bytes of a dBASE field, choosing the layout
 * by the field's type letter. Encoding builds the text of a number, date or logical value, or the
 * code page bytes of a string, then pads it to the field width and refuses what is too wide.
 * Decoding strips the padding and parses what is left. Blank fields stand for null in both
 * directions, except that character fields are decoded as text.
 */
#include "DbfValueFormat.h"

#include "DbfError.h"

#include "platform/codepage/SingleByteCodec.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <cstring>

namespace torvek::dbf {

namespace {

const QString dateLayout = QStringLiteral("yyyyMMdd");

// Types not listed here, strings and bool among them, are converted through their text in
// numberText.
bool isNumberType(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(const QVariant& value) {
    return isNumberType(value) && value.typeId() != QMetaType::Double &&
           value.typeId() != QMetaType::Float;
}

// Right-aligned, as dBASE readers expect numbers.
QByteArray numberText(const DbfFieldSpec& field, const QVariant& value) {
    // Integers skip the detour through double, which cannot hold every whole number above 2^53.
    // The decimals are added as zeros: 12 with two decimals becomes "12.00".
    if (isIntegerType(value)) {
        QByteArray text = QByteArray::number(value.toLongLong());
        if (field.decimals > 0)
            text += '.' + QByteArray(field.decimals, '0');
        return text;
    }
    double number = 0;
    if (isNumberType(value)) {
        number = value.toDouble();
    } else {
        const QString written = value.toString().trimmed();
        bool ok = false;
        number = written.toDouble(&ok);
        if (!ok)
            throw DbfError(QStringLiteral("«%1» не число").arg(written));
    }
    if (!std::isfinite(number))
        throw DbfError(QStringLiteral("значение не число"));
    // A value that rounds to zero is written without a sign.
    if (std::round(number * std::pow(10.0, field.decimals)) == 0)
        number = 0;
    // With two decimals, -0.004 has been turned into 0 above and gives "0.00" instead of "-0.00".
    // Other values are rounded by the formatting itself.
    return QByteArray::number(number, 'f', field.decimals);
}

// A QDateTime loses its time of day. Any other type must read as eight digits, year first, such as
// "20240131".
QByteArray dateText(const QVariant& value) {
    QDate date;
    if (value.typeId() == QMetaType::QDate)
        date = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        date = value.toDateTime().date();
    else
        date = QDate::fromString(value.toString().trimmed(), dateLayout);
    if (!date.isValid())
        throw DbfError(QStringLiteral("«%1» не дата").arg(value.toString()));
    return date.toString(dateLayout).toLatin1();
}

// Writes exactly field.width bytes and no terminator, so `out` must have that much room. In a
// field of width 5, "12" starts at position 3 when right-aligned and at 0 otherwise.
void fitInto(const DbfFieldSpec& field, const QByteArray& text, bool rightAligned, char* out) {
    if (text.size() > field.width)
        throw DbfError(QStringLiteral("«%1» шире поля (%2 знаков)")
                           .arg(QString::fromLatin1(text))
                           .arg(field.width));
    std::memset(out, ' ', static_cast<size_t>(field.width));
    const qsizetype at = rightAligned ? field.width - text.size() : 0;
    std::memcpy(out + at, text.constData(), static_cast<size_t>(text.size()));
}

// Zero bytes count as padding at the end only. The end is trimmed first, and the second loop stops
// there, so an all-blank field gives an empty result.
QByteArray trimmed(const char* bytes, int width) {
    int begin = 0;
    int end = width;
    while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
        --end;
    while (begin < end && bytes[begin] == ' ')
        ++begin;
    return QByteArray(bytes + begin, end - begin);
}

} // namespace

void DbfValueFormat::encode(const DbfFieldSpec& field, const QVariant& value,
                            const codepage::SingleByteCodec& codec, char* out) {
    if (value.isNull()) {
        std::memset(out, ' ', static_cast<size_t>(field.width));
        return;
    }
    switch (field.type) {
    case 'N':
        fitInto(field, numberText(field, value), true, out);
        return;
    case 'D':
        fitInto(field, dateText(value), false, out);
        return;
    case 'L':
        fitInto(field, value.toBool() ? "T" : "F", false, out);
        return;
    default: {
        const QString text = value.toString();
        const std::optional<QByteArray> bytes = codec.encode(text);
        if (!bytes) {
            // Looked up only after encoding has failed, to name the offending character in the
            // message.
            const char32_t lacking = codec.firstUnencodable(text);
            throw DbfError(QStringLiteral("знак «%1» нельзя записать в кодировке %2")
                               .arg(QString::fromUcs4(&lacking, 1))
                               .arg(QString::fromLatin1(codec.name())));
        }
        // fitInto makes the same check, but it would quote the encoded bytes as Latin-1; checking
        // here lets the message show the original text.
        if (bytes->size() > field.width)
            throw DbfError(
                QStringLiteral("«%1» длиннее поля (%2 знаков)").arg(text).arg(field.width));
        fitInto(field, *bytes, false, out);
    }
    }
}

QVariant DbfValueFormat::decode(const DbfFieldSpec& field, const char* bytes,
                                const codepage::SingleByteCodec& codec) {
    // Only trailing padding is removed, as leading spaces belong to the text. This comes before
    // the blank test below, so a blank character field does not become a null variant.
    if (field.type == 'C') {
        int end = field.width;
        while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
            --end;
        return codec.decode(bytes, end);
    }
    const QByteArray text = trimmed(bytes, field.width);
    if (text.isEmpty())
        return QVariant();
    switch (field.type) {
    case 'N':
    case 'F': {
        bool ok = false;
        // The result type depends on what is written: "5" gives a qlonglong and "5.00" a double.
        // Digits too long for 64 bits fall through to the double.
        if (!text.contains('.') && !text.contains('e') && !text.contains('E')) {
            const qlonglong whole = text.toLongLong(&ok);
            if (ok)
                return whole;
        }
        const double number = text.toDouble(&ok);
        if (!ok)
            throw DbfError(QStringLiteral("«%1» не число").arg(QString::fromLatin1(text)));
        return number;
    }
    case 'D': {
        // A date of all zeros is taken as blank; it would otherwise fail as an invalid date.
        if (text == "00000000")
            return QVariant();
        const QDate date = QDate::fromString(QString::fromLatin1(text), dateLayout);
        if (!date.isValid())
            throw DbfError(QStringLiteral("«%1» не дата").arg(QString::fromLatin1(text)));
        return date;
    }
    case 'L':
        if (QByteArray("TtYy").contains(text.at(0)))
            return true;
        if (QByteArray("FfNn").contains(text.at(0)))
            return false;
        // Any other mark, such as "?", means the value is not known and gives null.
        return QVariant();
    default:
        // Other types are decoded over their full width, padding included, although an entirely
        // blank one has already returned null.
        return codec.decode(bytes, field.width);
    }
}

} // namespace torvek::dbf
