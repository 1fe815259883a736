/*
 * Tests for an update by the file's presence alone; a start changes the whole process's current
 * folder, and the detached updater outlives this program.
 */
#include "ExternalUpdater.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace torvek::updater {

bool ExternalUpdater::pending(const QString& stationFolder) {
    return QFileInfo::exists(QDir(stationFolder).filePath(QStringLiteral("UpdExe/patch.rtp")));
}

bool ExternalUpdater::start(const QString& stationFolder) {
    QDir::setCurrent(stationFolder);
    const QString program = QDir(stationFolder).filePath(QString::fromLatin1(programName));
    return QProcess::startDetached(program, {}, stationFolder);
}

} // namespace torvek::updater
