#pragma once

#include <QString>

namespace torvek::zip {
class ZipError;
}

namespace torvek::exchange {

// The text of an archive error box: the operation's words, then the file
// name, the archiver's message, the volume (an archive here is always one
// volume, 0) and the error code.
class ArchiveErrorText {
public:
    static QString build(const QString& operation, const QString& fileName,
                         const zip::ZipError& error);
};

} // namespace torvek::exchange
