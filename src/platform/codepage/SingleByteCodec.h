#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace torvek::codepage {

// A single-byte code page (windows-1251, cp866) converted through tables that
// ICU fills once, so that converting a fetched row costs one lookup a byte.
class SingleByteCodec {
public:
    static const SingleByteCodec& win1251();
    static const SingleByteCodec& cp866();

    QString decode(const char* bytes, qsizetype length) const;
    QString decode(const QByteArray& bytes) const {
        return decode(bytes.constData(), bytes.size());
    }

    // Empty when the text holds a character the code page cannot carry.
    std::optional<QByteArray> encode(QStringView text) const;

    // The first character of the text that the code page cannot carry, as a
    // whole code point (both halves of a surrogate pair), or 0 when there is
    // none.
    char32_t firstUnencodable(QStringView text) const;

    const char* name() const { return name_; }

private:
    explicit SingleByteCodec(const char* icuName);

    const char* name_;
    std::array<char16_t, 256> toUnicode_{};
    std::array<unsigned char, 65536> fromUnicode_{};
    std::array<bool, 65536> encodable_{};
};

} // namespace torvek::codepage
