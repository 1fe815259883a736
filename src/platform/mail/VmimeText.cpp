#include "platform/mail/VmimeText.h"

namespace torvek::mail {

namespace {

bool isAscii(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0x7e)
            return false;
    return true;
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

QString VmimeText::decode(const vmime::text& text) {
    const std::string utf8 = text.getConvertedText(vmime::charset(vmime::charsets::UTF_8));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString VmimeText::decode(const vmime::word& word) {
    const std::string utf8 = word.getConvertedText(vmime::charset(vmime::charsets::UTF_8));
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

vmime::text VmimeText::text(const QString& value, const QString& charsetName) {
    // Plain ASCII stays a plain header text; anything else becomes encoded words.
    if (isAscii(value))
        return vmime::text(value.toStdString(), vmime::charset(vmime::charsets::US_ASCII));
    return vmime::text(encode(value, charsetName), vmime::charset(charsetName.toStdString()));
}

vmime::word VmimeText::word(const QString& value, const QString& charsetName) {
    if (isAscii(value))
        return vmime::word(value.toStdString(), vmime::charset(vmime::charsets::US_ASCII));
    return vmime::word(encode(value, charsetName), vmime::charset(charsetName.toStdString()));
}

} // namespace torvek::mail
