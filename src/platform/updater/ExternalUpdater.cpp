#include "ExternalUpdater.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace torvek::updater {

bool ExternalUpdater::pending(const QString& startDirectory) {
    return QFileInfo::exists(QDir(startDirectory).filePath(QStringLiteral("UpdExe/patch.rtp")));
}

bool ExternalUpdater::start(const QString& startDirectory) {
    QDir::setCurrent(startDirectory);
    const QString program = QDir(startDirectory).filePath(QString::fromLatin1(programName));
    return QProcess::startDetached(program, {}, startDirectory);
}

} // namespace torvek::updater
