/*
 * Moves text and moments between Qt values and the fields of a Firebird message. The two text
 * functions do the work for the CHAR and VARCHAR templates in the header, with pad and trim
 * telling those apart, and both go through the WIN1251 codec. Timestamps are split into calendar
 * parts and handed to the client library's IUtil, which is looked up once and shared by both
 * directions.
 */
#include "BareConversions.h"

#include "platform/codepage/SingleByteCodec.h"

#include <cstring>
#include <stdexcept>

namespace torvek::bench {

namespace {

Firebird::IUtil* util() {
    static Firebird::IUtil* instance = Firebird::fb_get_master_interface()->getUtilInterface();
    return instance;
}

} // namespace

unsigned BareConversions::putText(char* to, unsigned width, const QString& text, bool pad) {
    const std::optional<QByteArray> bytes = codepage::SingleByteCodec::win1251().encode(text);
    // An empty result from the codec and a text over the width both throw here, before a byte of
    // the field is touched.
    if (!bytes || static_cast<unsigned>(bytes->size()) > width)
        throw std::runtime_error("text does not fit a WIN1251 column");
    const auto length = static_cast<unsigned>(bytes->size());
    std::memcpy(to, bytes->constData(), length);
    if (pad)
        std::memset(to + length, ' ', width - length);
    return length;
}

QString BareConversions::getText(const char* from, unsigned length, bool trim) {
    if (trim)
        while (length > 0 && from[length - 1] == ' ')
            --length;
    return codepage::SingleByteCodec::win1251().decode(from, length);
}

void BareConversions::putTimestamp(Firebird::FbTimestamp& to, const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    to.date.encode(util(), date.year(), date.month(), date.day());
    // Firebird counts ten-thousandths of a second, so 123 ms is written as 1230 and getTimestamp
    // divides it back to 123.
    to.time.encode(util(), time.hour(), time.minute(), time.second(), time.msec() * 10);
}

QDateTime BareConversions::getTimestamp(const Firebird::FbTimestamp& from) {
    unsigned year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0, fractions = 0;
    from.date.decode(util(), &year, &month, &day);
    from.time.decode(util(), &hours, &minutes, &seconds, &fractions);
    return QDateTime(QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)),
                     QTime(static_cast<int>(hours), static_cast<int>(minutes),
                           static_cast<int>(seconds), static_cast<int>(fractions / 10)));
}

} // namespace torvek::bench
