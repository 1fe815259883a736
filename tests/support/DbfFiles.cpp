/*
 * Writes and reads table files for tests by running Python helper scripts, passing the table
 * description as JSON on standard input and taking the parsed table back as JSON from standard
 * output.
 */
#include "DbfFiles.h"

#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

namespace torvek::test {

namespace {

QString script(const char* name) {
    return qEnvironmentVariable("TORVEK_SOURCE_DIR") + QStringLiteral("/tests/support/") +
           QString::fromLatin1(name);
}

QByteArray runPython(const QStringList& arguments, const QByteArray& input) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    python.write(input);
    // Sends end-of-file, so a script that reads all its input can go on instead of blocking.
    python.closeWriteChannel();
    python.waitForFinished(60000);
    if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(arguments.value(0)),
                 python.readAllStandardError().constData());
        // An empty result parses to a null document, so read() returns an empty object; write()
        // ignores the result, leaving this warning as the only sign of a failed script.
        return {};
    }
    return python.readAllStandardOutput();
}

} // namespace

void DbfFiles::write(const QString& path, const QJsonArray& fields, const QJsonArray& records,
                     const QJsonArray& deleted) {
    const QJsonObject spec{{QStringLiteral("path"), path},
                           {QStringLiteral("fields"), fields},
                           {QStringLiteral("records"), records},
                           {QStringLiteral("deleted"), deleted}};
    runPython({script("write_dbf.py")}, QJsonDocument(spec).toJson());
}

QJsonObject DbfFiles::read(const QString& path) {
    return QJsonDocument::fromJson(runPython({script("read_dbf.py"), path}, {})).object();
}

} // namespace torvek::test
