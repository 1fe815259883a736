/*
 * Takes options out of a mutable argument list, so that whatever remains afterwards is unknown to
 * the caller and can be refused. It also builds database names for the Firebird client and chooses
 * its lock folder. Bad input travels as std::invalid_argument.
 */
#include "CommandArguments.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <stdexcept>

namespace torvek::app {

QStringList CommandArguments::fromArgv(int argc, char** argv) {
    QStringList list;
    for (int i = 1; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

QString CommandArguments::takeOption(QStringList& args, const QString& name, bool* found) {
    const qsizetype at = args.indexOf(name);
    // Tells an absent option from one given with an empty value, since both return an empty
    // string.
    if (found)
        *found = at >= 0;
    if (at < 0)
        return QString();
    if (at + 1 >= args.size())
        throw std::invalid_argument(
            qPrintable(QStringLiteral("после %1 нужно значение").arg(name)));
    // Copied before the removal, which takes out the option and its value together.
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

bool CommandArguments::takeFlag(QStringList& args, const QString& name) {
    return args.removeAll(name) > 0;
}

QString CommandArguments::databaseOn(const QString& server, const QString& path) {
    if (server.isEmpty())
        return path;
    QString host = server;
    // Only the port's colon is respelt: "host:3051" and "/db.fdb" give "host/3051:/db.fdb".
    const qsizetype colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0)
        host = host.left(colon) + QLatin1Char('/') + host.mid(colon + 1);
    return host + QLatin1Char(':') + path;
}

void CommandArguments::refuse(const QString& text) {
    throw std::invalid_argument(text.toLocal8Bit().constData());
}

void CommandArguments::prepareEmbeddedLocks() {
    // A folder already set in the environment wins, which also makes a second call harmless.
    if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        return;
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QDir::tempPath();
    const QString folder = base + QStringLiteral("/torvek-firebird");
    QDir().mkpath(folder);
    qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
}

} // namespace torvek::app
