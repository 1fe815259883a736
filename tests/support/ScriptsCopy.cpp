#include "ScriptsCopy.h"

#include "data/schema/DatabaseScripts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <unistd.h>

namespace torvek::test {

namespace {

// Inside the build tree, so that the program can be hard-linked into it.
QString scratchTemplate() {
    return qEnvironmentVariable("TORVEK_BINARY_DIR", QDir::tempPath()) +
           QStringLiteral("/scripts-copy-XXXXXX");
}

} // namespace

ScriptsCopy::ScriptsCopy() : dir_(scratchTemplate()) {
    const QString from = data::DatabaseScripts().folder();
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(from).relativeFilePath(path);
        if (relative.startsWith(QStringLiteral("releases/")))
            continue;
        const QString target = QDir(folder()).filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        if (!QFile::copy(path, target))
            qFatal("Could not copy %s", qPrintable(path));
    }
}

QString ScriptsCopy::folder() const {
    return dir_.filePath(QStringLiteral("share/torvek/sql"));
}

void ScriptsCopy::write(const QString& name, const QByteArray& text) {
    QFile file(QDir(folder()).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("Could not write %s", qPrintable(file.fileName()));
}

QString ScriptsCopy::installProgram() {
    const QString program =
        qEnvironmentVariable("TORVEK_BINARY_DIR") + QStringLiteral("/bin/torvek");
    const QString linked = dir_.filePath(QStringLiteral("bin/torvek"));
    QDir().mkpath(QFileInfo(linked).path());
    // A hard link, not a symbolic one: the program finds its share folder
    // from its own path, which a symbolic link would lead back to the build.
    if (::link(QFile::encodeName(program).constData(), QFile::encodeName(linked).constData()) !=
            0 &&
        !QFile::copy(program, linked))
        qFatal("Could not put %s into %s", qPrintable(program), qPrintable(linked));
    return linked;
}

} // namespace torvek::test
