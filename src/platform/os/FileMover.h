#pragma once

#include <QString>
#include <QStringList>

namespace torvek::os {

// Moves files and folders to another place, onto another file system too,
// without replacing anything there.
class FileMover {
public:
    // Moves `source` (a file or a folder) to the path `target`. A folder's
    // contents join a folder already at `target`; a file that would replace
    // one there stays where it was. Returns the paths left behind.
    static QStringList move(const QString& source, const QString& target);

private:
    static bool moveFile(const QString& source, const QString& target);
};

} // namespace torvek::os
