#pragma once

#include <QString>

#include <vmime/contentDispositionField.hpp>
#include <vmime/contentTypeField.hpp>
#include <vmime/vmime.hpp>

namespace torvek::mail {

// Text between Qt and vmime: vmime keeps bytes together with the name of
// their character set.
struct VmimeText {
    // The text's bytes in `charsetName` (characters it lacks become "?").
    static std::string encode(const QString& text, const QString& charsetName);
    static QString decode(const std::string& bytes, const vmime::charset& charset);
    // A header text or word, where words sent as raw 8-bit bytes without an
    // encoded word's charset are read in `rawCharset` rather than as garbage.
    static QString decodeHeader(const vmime::text& text, const QString& rawCharset);
    static QString decodeHeader(const vmime::word& word, const QString& rawCharset);
    static QString decode(const vmime::word& word);
    static vmime::text text(const QString& value, const QString& charsetName);
    static vmime::word word(const QString& value, const QString& charsetName);
};

} // namespace torvek::mail
