#include "platform/settings/SettingsLocation.h"

#include "platform/os/ShareFolder.h"
#include "platform/settings/UserConfigFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace torvek::settings {

namespace {

bool accessible(const QString& path, int mode) {
    return ::access(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

QString SettingsLocation::resolve(const QString& executablePath, const QString& overridePath,
                                  const WritableProbe& canWrite) {
    // The program changes its current folder while it runs, so a relative
    // override is fixed against the folder it was started from.
    if (!overridePath.isEmpty())
        return QDir::cleanPath(QFileInfo(overridePath).absoluteFilePath());
    const QString beside = besideExecutable(executablePath);
    // An installed program's folder is shared by every user of the machine
    // (/usr/bin): each user keeps settings of their own, even root.
    if (!os::ShareFolder::installed(executablePath) && canWrite(beside))
        return beside;
    return UserConfigFolder::path() + u'/' + QFileInfo(beside).fileName();
}

bool SettingsLocation::canWrite(const QString& iniPath) {
    const QFileInfo file(iniPath);
    if (!accessible(file.absolutePath(), W_OK | X_OK))
        return false;
    return !file.exists() || accessible(file.absoluteFilePath(), W_OK);
}

QString SettingsLocation::besideExecutable(const QString& executablePath) {
    const QFileInfo executable(executablePath);
    const QString name = executable.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    return QDir::cleanPath(executable.absolutePath() + u'/' + base + QStringLiteral(".ini"));
}

} // namespace torvek::settings
