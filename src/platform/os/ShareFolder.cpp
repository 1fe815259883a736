#include "ShareFolder.h"

#include "torvek/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

namespace torvek::os {

namespace {

// The running program's own path, with or without a QCoreApplication.
QString runningExecutable() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool inside(const QString& path, const QString& folder) {
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(root);
}

} // namespace

QString ShareFolder::sql() {
    return sql(runningExecutable());
}

QString ShareFolder::templates() {
    return templates(runningExecutable());
}

QString ShareFolder::sql(const QString& executable) {
    return locate(executable, "sql", "sql");
}

QString ShareFolder::templates(const QString& executable) {
    return locate(executable, "Templates", "templates");
}

bool ShareFolder::installed(const QString& executable) {
    return QFileInfo(shareOf(executable)).isDir();
}

QString ShareFolder::shareOf(const QString& executable) {
    const QDir programFolder = QFileInfo(executable).absoluteDir();
    return QDir::cleanPath(programFolder.filePath(QStringLiteral(TORVEK_SHARE_FROM_BIN)));
}

QString ShareFolder::locate(const QString& executable, const char* installed, const char* source) {
    const QString share = shareOf(executable);
    // A program in the build tree that was not installed there reads the
    // sources; an installed one never looks beyond its own prefix.
    if (!QFileInfo::exists(share) && inside(executable, QStringLiteral(TORVEK_BINARY_DIR)))
        return QDir(QStringLiteral(TORVEK_SOURCE_DIR)).filePath(QLatin1String(source));
    return QDir(share).filePath(QLatin1String(installed));
}

} // namespace torvek::os
