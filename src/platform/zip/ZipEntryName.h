#pragma once

#include <QByteArray>
#include <QString>

namespace torvek::zip {

// The name of an archive entry as it will be written to disk.
class ZipEntryName {
public:
    // `raw` is the name's bytes as stored; `strict` the name as libzip reads
    // it by the zip rules (UTF-8 when flagged, CP437 otherwise). Equal bytes
    // mean an ASCII or UTF-8 name; otherwise the bytes are cp866.
    static QString decode(const QByteArray& raw, const QByteArray& strict);

    // True for a plain file name: not empty, no folder separator, no drive,
    // not "." or "..", no control character.
    static bool isBare(const QString& name);
};

} // namespace torvek::zip
