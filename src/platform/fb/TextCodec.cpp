/*
 * Converts text between QString and the Windows-1251 bytes used for the database, leaving the
 * mapping itself to the single-byte codec.
 */
#include "TextCodec.h"

#include "Error.h"

#include "platform/codepage/SingleByteCodec.h"

namespace torvek::fb {

QString TextCodec::decode(const char* bytes, qsizetype length) {
    return codepage::SingleByteCodec::win1251().decode(bytes, length);
}

QByteArray TextCodec::encodeOrThrow(QStringView text) {
    const auto& codec = codepage::SingleByteCodec::win1251();
    // An empty result means some character has no byte form; the text is then searched again to
    // name that character.
    if (auto bytes = codec.encode(text))
        return *std::move(bytes);
    throw Error::client(QStringLiteral("Символ %1 нельзя сохранить в базе данных: "
                                       "его нет в кодировке Windows-1251.")
                            .arg(characterName(codec.firstUnencodable(text))));
}

char32_t TextCodec::firstUnstorable(QStringView text) {
    return codepage::SingleByteCodec::win1251().firstUnencodable(text);
}

QString TextCodec::characterName(char32_t character) {
    // Pads the hex code to at least four digits: 0x41 gives U+0041, 0x1F600 keeps its five.
    return QStringLiteral("«%1» (U+%2)")
        .arg(QString::fromUcs4(&character, 1),
             QString::number(character, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace torvek::fb
