/*
 * Turns a release folder into ordered lists of script paths and reads their text. List order is
 * run order, as later scripts build on earlier ones. creation() includes remade(), so new and
 * upgraded databases draw on the same list of triggers, procedures, rights and seed rows.
 */
#include "DatabaseScripts.h"

#include "platform/fb/Error.h"
#include "platform/os/ShareFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace torvek::data {

DatabaseScripts::DatabaseScripts() : DatabaseScripts(os::ShareFolder::sql()) {}

DatabaseScripts::DatabaseScripts(QString folder) : folder_(std::move(folder)) {}

QString DatabaseScripts::path(const QString& name) const {
    return QDir(folder_).filePath(name);
}

QStringList DatabaseScripts::sqlFiles(const QString& subfolder) const {
    const QDir dir(path(subfolder));
    QStringList paths;
    // Names sort as text, so 10.sql comes before 2.sql unless numbers are padded. A folder that
    // does not exist gives an empty list.
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

QStringList DatabaseScripts::creation(bool demo) const {
    QStringList paths{path(QStringLiteral("schema.sql"))};
    paths << remade();
    if (demo)
        paths << path(QStringLiteral("demo.sql"));
    return paths;
}

QStringList DatabaseScripts::remade() const {
    QStringList paths;
    const QString triggers = path(QStringLiteral("triggers.sql"));
    // Only this script may be absent; the other fixed names are listed untested, and read() throws
    // if one is missing.
    if (QFileInfo::exists(triggers))
        paths << triggers;
    paths << sqlFiles(QStringLiteral("procedures"));
    paths << path(QStringLiteral("access.sql")) << path(QStringLiteral("seed.sql"));
    return paths;
}

// Covers a single version, so a database several versions behind needs one call for each.
QStringList DatabaseScripts::upgradeSteps(int version) const {
    return sqlFiles(QStringLiteral("upgrade/%1").arg(version));
}

QString DatabaseScripts::name(const QString& path) const {
    return QDir(folder_).relativeFilePath(path);
}

QString DatabaseScripts::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error::client(QStringLiteral("Нет сценария базы данных %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

} // namespace torvek::data
