/*
 * Asks an ICU converter once for the meaning of each of the 256 bytes and keeps the answers in
 * lookup tables for both directions. Decoding and encoding then only index those tables, and the
 * converter is closed before the constructor returns. win1251 and cp866 each build their codec on
 * first use and share it with later callers.
 */
#include "SingleByteCodec.h"

#include <unicode/ucnv.h>

#include <stdexcept>
#include <string>

namespace torvek::codepage {

SingleByteCodec::SingleByteCodec(const char* icuName) : name_(icuName) {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(icuName, &status);
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU has no converter for ") + icuName);
    for (int byte = 0; byte < 256; ++byte) {
        const char in = static_cast<char>(byte);
        UChar out[4] = {};
        status = U_ZERO_ERROR;
        const int32_t n = ucnv_toUChars(converter, out, 4, &in, 1, &status);
        // Bytes the code page leaves undefined read as U+FFFD and never encode back.
        const char16_t unit = (U_SUCCESS(status) && n == 1) ? out[0] : u'\uFFFD';
        toUnicode_[byte] = unit;
        if (unit != u'\uFFFD') {
            // For windows-1251, byte 0xC0 gives U+0410, so fromUnicode_[0x0410] becomes 0xC0.
            // Unfilled entries hold 0, which is also a real byte, so encodable_ has to tell the
            // two apart.
            fromUnicode_[unit] = static_cast<unsigned char>(byte);
            encodable_[unit] = true;
        }
    }
    ucnv_close(converter);
}

const SingleByteCodec& SingleByteCodec::win1251() {
    static const SingleByteCodec codec("windows-1251");
    return codec;
}

const SingleByteCodec& SingleByteCodec::cp866() {
    static const SingleByteCodec codec("ibm-866");
    return codec;
}

QString SingleByteCodec::decode(const char* bytes, qsizetype length) const {
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    // char may be signed: without the cast to unsigned char, byte 0xC0 would index the table at
    // -64.
    for (qsizetype i = 0; i < length; ++i)
        out[i] = QChar(toUnicode_[static_cast<unsigned char>(bytes[i])]);
    return text;
}

// All or nothing: one character without a byte discards the whole result, while an empty text
// gives an empty array, not nullopt.
std::optional<QByteArray> SingleByteCodec::encode(QStringView text) const {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (!encodable_[unit])
            return std::nullopt;
        out[i] = static_cast<char>(fromUnicode_[unit]);
    }
    return bytes;
}

char32_t SingleByteCodec::firstUnencodable(QStringView text) const {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (encodable_[c.unicode()])
            continue;
        // U+1F600 is stored as D83D DE00 and is returned as 0x1F600. A surrogate without its
        // partner falls through and is returned as it stands.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(c, text[i + 1]);
        return c.unicode();
    }
    return 0;
}

} // namespace torvek::codepage
