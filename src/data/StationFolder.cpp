/*
 * Works out where the station's files live and moves files of an older layout there. resolve turns
 * the setting into an absolute path, the path methods name places inside it, and open creates the
 * folders before takeOver searches the current and program folders. Each old folder that held such
 * files leads to one message.
 */
#include "StationFolder.h"

#include "Messages.h"

#include "platform/os/FileMover.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace torvek::data {

namespace {

// What a station kept in its start folder before it had a data folder.
const char* const oldLayout[] = {"UpdDB",       "UpdProc",     "UpdExe",   "patch.log",
                                 "dataset.txt", "dataset.zip", "Patch.exe"};

// Resolves links so that two spellings of one folder compare equal. canonicalFilePath() is empty
// for a path that does not exist, hence the cleaned absolute path as fallback.
QString canonical(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : resolved;
}

} // namespace

QString StationFolder::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Torvek");
}

QString StationFolder::resolve(const QString& setting) {
    const QString folder = setting.trimmed();
    return folder.isEmpty() ? defaultPath() : QDir(folder).absolutePath();
}

QString StationFolder::filePath(const QString& name) const {
    return QDir(path_).filePath(name);
}

QString StationFolder::rejectedFolder() const {
    return filePath(QStringLiteral("Rejected"));
}

QString StationFolder::temporaryFolder() const {
    return filePath(QStringLiteral("tmp"));
}

void StationFolder::open(Messages& messages) const {
    QDir().mkpath(temporaryFolder());
    QStringList oldFolders{QDir::currentPath()};
    // applicationDirPath() needs an application object; without one only the current folder is
    // searched.
    if (QCoreApplication::instance())
        oldFolders << QCoreApplication::applicationDirPath();
    takeOver(oldFolders, messages);
}

void StationFolder::takeOver(const QStringList& oldFolders, Messages& messages) const {
    // Starting with the data folder itself keeps a station started there from moving its files
    // onto themselves; adding each visited folder stops a second pass when the current and program
    // folders are the same.
    QStringList seen{canonical(path_)};
    for (const QString& folder : oldFolders) {
        const QString old = canonical(folder);
        if (seen.contains(old))
            continue;
        seen << old;
        QStringList moved;
        QStringList left;
        for (const char* name : oldLayout) {
            const QString source = QDir(old).filePath(QLatin1String(name));
            if (!QFileInfo::exists(source))
                continue;
            QDir().mkpath(path_);
            const QStringList stayed = os::FileMover::move(source, filePath(QLatin1String(name)));
            (stayed.isEmpty() ? moved : left) << QLatin1String(name);
        }
        if (moved.isEmpty() && left.isEmpty())
            continue;
        // The three-argument arg() fills the places in one pass, so a %2 inside a folder name is
        // not replaced.
        QString text = QStringLiteral("Файлы станции перенесены из папки %1 в папку данных "
                                      "станции %2: %3.")
                           .arg(QDir::toNativeSeparators(old), QDir::toNativeSeparators(path_),
                                moved.join(QStringLiteral(", ")));
        if (moved.isEmpty())
            text = QStringLiteral("В папке %1 остались файлы станции прежних версий.")
                       .arg(QDir::toNativeSeparators(old));
        if (!left.isEmpty())
            text += QStringLiteral(" Не перенесено, потому что в папке данных уже есть файлы с "
                                   "теми же именами: %1.")
                        .arg(left.join(QStringLiteral(", ")));
        messages.information(text);
    }
}

} // namespace torvek::data
