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
};

} // namespace torvek::fb
