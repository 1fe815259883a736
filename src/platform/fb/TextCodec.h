#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace torvek::fb {

// Text crosses the connection as WIN1251. Text that has no WIN1251 form is
// refused here, before it reaches the server.
class TextCodec {
public:
    static QString decode(const char* bytes, qsizetype length);
    static QByteArray encodeOrThrow(QStringView text);
    // The first character the text cannot be stored with, or 0.
    static char32_t firstUnstorable(QStringView text);
    // A character as messages name it: «😀» (U+1F600).
    static QString characterName(char32_t character);
};

} // namespace torvek::fb
