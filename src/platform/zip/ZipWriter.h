#pragma once

#include <QString>

#include <vector>

namespace torvek::zip {

// One file to put into an archive: the file on disk and the bare name it gets
// inside the archive.
struct ZipEntrySource {
    QString path;
    QString name;
};

// Writes a new archive (an existing file of that name is replaced): every
// entry deflated under its bare name and, when a password is given, encrypted
// with the traditional PKWARE zip encryption that every unzip tool reads.
// The files are read while the archive is built, never held in memory whole.
class ZipWriter {
public:
    // Throws ZipError; no archive is left behind on failure.
    static void write(const QString& archivePath, const std::vector<ZipEntrySource>& entries,
                      const QString& password);
};

} // namespace torvek::zip
