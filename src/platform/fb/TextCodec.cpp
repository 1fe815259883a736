#include "TextCodec.h"

#include "Error.h"

#include "platform/codepage/SingleByteCodec.h"

namespace torvek::fb {

QString TextCodec::decode(const char* bytes, qsizetype length) {
    return codepage::SingleByteCodec::win1251().decode(bytes, length);
}

QByteArray TextCodec::encodeOrThrow(QStringView text) {
    const auto& codec = codepage::SingleByteCodec::win1251();
    if (auto bytes = codec.encode(text))
        return *std::move(bytes);
    const QChar bad = codec.firstUnencodable(text);
    throw Error::client(
        QStringLiteral("Символ «%1» (U+%2) нельзя сохранить в базе данных: "
                       "его нет в кодировке Windows-1251.")
            .arg(bad)
            .arg(QString::number(bad.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
}

} // namespace torvek::fb
