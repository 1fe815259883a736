#pragma once

#include <QString>
#include <QStringList>

namespace torvek::zip {

// Unpacks an archive into one folder, replacing files of the same name.
// Only bare file names are written: an entry whose name has a folder part,
// "..", an absolute path, a drive or a link refuses the whole archive before
// anything is written, and so does an entry larger than the size bound.
// Entry names flagged UTF-8 are read as UTF-8, all others as cp866 (what
// DOS and Windows zip tools write).
class ZipExtractor {
public:
    struct Options {
        QString password;
        // The largest entry accepted, uncompressed, in bytes.
        qint64 maxEntrySize = qint64(1) << 30;
    };

    // The names of the files written, in archive order. Every entry is
    // unpacked beside its target first and put in place only when all of
    // them unpacked, so a failure (ZipError) leaves the folder as it was.
    static QStringList extract(const QString& archivePath, const QString& targetFolder,
                               const Options& options);
};

} // namespace torvek::zip
