/*
 * Moves by rename where that works and falls back to copy and delete, descending into folders that
 * cannot be renamed whole. The paths that stayed behind are gathered through the recursion, so an
 * empty list means nothing is left.
 */
#include "FileMover.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvek::os {

bool FileMover::moveFile(const QString& source, const QString& target) {
    // A rename cannot cross file systems; a copy and a removal can.
    if (QFile::rename(source, target))
        return true;
    if (!QFile::copy(source, target))
        return false;
    QFile::setPermissions(target, QFile::permissions(source));
    if (QFile::remove(source))
        return true;
    // The source could not be removed, so the copy goes and one file remains.
    QFile::remove(target);
    return false;
}

QStringList FileMover::move(const QString& source, const QString& target) {
    const QFileInfo from(source);
    // exists() follows links, so a dangling link needs the second test.
    if (!from.exists() && !from.isSymLink())
        return {};
    if (!QFileInfo::exists(target)) {
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (QDir().rename(source, target))
            return {};
    }
    if (!from.isDir() || from.isSymLink()) {
        if (QFileInfo::exists(target) || !moveFile(source, target))
            return {source};
        return {};
    }
    if (QFileInfo::exists(target) && !QFileInfo(target).isDir())
        return {source};
    QDir().mkpath(target);
    QStringList left;
    const QDir folder(source);
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        left << move(folder.filePath(name), QDir(target).filePath(name));
    // A folder that still holds something left behind must stay.
    if (left.isEmpty())
        QDir().rmdir(source);
    return left;
}

} // namespace torvek::os
