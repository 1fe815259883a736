/*
 * Prepares text for the page in two separate steps. escape() is for plain values before they are
 * put between tags; encode() turns finished markup into bytes. The order matters: escaping after
 * encoding would spoil the character references.
 */
#include "HtmlText.h"

#include "platform/codepage/SingleByteCodec.h"

#include <QList>

namespace torvek::exchange {

QString HtmlText::escape(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the input, so the ampersand of an entity just added is not escaped again.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QStringLiteral("&amp;");
            break;
        case '<':
            escaped += QStringLiteral("&lt;");
            break;
        case '>':
            escaped += QStringLiteral("&gt;");
            break;
        case '"':
            escaped += QStringLiteral("&quot;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QByteArray HtmlText::encode(const QString& text) {
    const codepage::SingleByteCodec& codec = codepage::SingleByteCodec::win1251();
    if (const auto bytes = codec.encode(text))
        return *bytes;
    QByteArray bytes;
    // Goes by code point, not by UTF-16 unit, so a surrogate pair gives one reference. An arrow,
    // U+2192, becomes &#8594; while its neighbours keep their single bytes.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (const auto encoded = codec.encode(character))
            bytes += *encoded;
        else
            bytes += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return bytes;
}

} // namespace torvek::exchange
