/*
 * Carries text between QString and the bytes vmime works on, with UTF-8 as the step in between
 * both ways. Outgoing text is labelled US-ASCII when it fits, and is otherwise converted to the
 * caller's charset and labelled with it. Incoming words are converted from the charset they name,
 * unless isRawWord picks them out for the caller's fallback charset. No state is kept between
 * calls.
 */
#include "platform/mail/VmimeText.h"

#include <QStringDecoder>

namespace torvek::mail {

namespace {

// The limit is 0x7e, so DEL (0x7f) counts as not ASCII, while empty text and control characters
// pass.
bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7e)
            return false;
    return true;
}

bool hasHighBit(const std::string& bytes) {
    for (const char byte : bytes)
        if (static_cast<unsigned char>(byte) > 0x7f)
            return true;
    return false;
}

// A word that came without a charset of its own: vmime labels it US-ASCII,
// or UTF-8 when its bytes happen to read as such.
bool isRawWord(const vmime::word& word) {
    const std::string& bytes = word.getBuffer();
    // Pure 7-bit words keep their own label, which matters for 7-bit charsets such as ISO-2022-JP.
    if (!hasHighBit(bytes))
        return false;
    const vmime::charset charset = word.getCharset();
    // A byte above 0x7f cannot be US-ASCII, so here the label contradicts the contents.
    if (charset == vmime::charset(vmime::charsets::US_ASCII))
        return true;
    if (charset != vmime::charset(vmime::charsets::UTF_8))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError();
}

} // namespace

std::string VmimeText::encode(const QString& text, const QString& charsetName) {
    const QByteArray utf8 = text.toUtf8();
    std::string out;
    vmime::charset::convert(std::string(utf8.constData(), utf8.size()), out,
                            vmime::charset(vmime::charsets::UTF_8),
                            vmime::charset(charsetName.toStdString()));
    return out;
}

QString VmimeText::decode(const std::string& bytes, const vmime::charset& charset) {
    std::string utf8;
    vmime::charset::convert(bytes, utf8, charset, vmime::charset(vmime::charsets::UTF_8));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString VmimeText::decodeHeader(const vmime::text& text, const QString& rawCharset) {
    QString result;
    // Words are joined without a separator, and each is judged alone, so one header can mix raw
    // and encoded words.
    for (size_t index = 0; index < text.getWordCount(); ++index)
        result += decodeHeader(*text.getWordAt(index), rawCharset);
    return result;
}

QString VmimeText::decodeHeader(const vmime::word& word, const QString& rawCharset) {
    return isRawWord(word) ? decode(word.getBuffer(), vmime::charset(rawCharset.toStdString()))
                           : decode(word);
}

QString VmimeText::decode(const vmime::word& word) {
    const std::string utf8 = word.getConvertedText(vmime::charset(vmime::charsets::UTF_8));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

vmime::text VmimeText::text(const QString& value, const QString& charsetName) {
    // Plain ASCII stays a plain header text; anything else becomes encoded words.
    if (isAscii(value))
        return vmime::text(value.toStdString(), vmime::charset(vmime::charsets::US_ASCII));
    // The bytes and the label must name the same charset, or a reader would decode them wrongly.
    return vmime::text(encode(value, charsetName), vmime::charset(charsetName.toStdString()));
}

vmime::word VmimeText::word(const QString& value, const QString& charsetName) {
    if (isAscii(value))
        return vmime::word(value.toStdString(), vmime::charset(vmime::charsets::US_ASCII));
    return vmime::word(encode(value, charsetName), vmime::charset(charsetName.toStdString()));
}

} // namespace torvek::mail
