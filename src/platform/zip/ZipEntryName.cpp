/*
 * Turns the stored bytes of an entry name into text and tells whether that text can be a file name
 * within one folder.
 */
#include "ZipEntryName.h"

#include "platform/codepage/SingleByteCodec.h"

namespace torvek::zip {

QString ZipEntryName::decode(const QByteArray& raw, const QByteArray& strict) {
    if (raw == strict)
        return QString::fromUtf8(raw);
    return codepage::SingleByteCodec::cp866().decode(raw);
}

bool ZipEntryName::isBare(const QString& name) {
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        // The replacement character stands for bytes that could not be decoded, so such names are
        // refused.
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20 ||
            c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

} // namespace torvek::zip
