/*
 * Makes, reads and recalculates workbooks with outside programs, python3 and LibreOffice, each
 * started as a child process through run(). calculated() goes through convert() to get a CSV file
 * and splits that into rows of texts. Failures come back as an empty or false result, with a
 * warning in the log when the process itself failed.
 */
#include "XlsxFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QtTest>

namespace torvek::test {

namespace {

bool run(const QString& program, const QStringList& arguments, QByteArray* out = nullptr,
         int timeout = 60000) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeout)) {
        // The second wait lets the killed process end before its QProcess is destroyed.
        process.kill();
        process.waitForFinished();
        qWarning("%s timed out", qPrintable(program));
        return false;
    }
    const QByteArray output = process.readAllStandardOutput();
    if (out)
        *out = output;
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

} // namespace

QJsonObject XlsxFiles::read(const QString& path) {
    QByteArray out;
    if (!run(QStringLiteral("/usr/bin/python3"),
             {qEnvironmentVariable("TORVEK_SOURCE_DIR") +
                  QStringLiteral("/tests/support/read_xlsx.py"),
              path},
             &out))
        return {};
    return QJsonDocument::fromJson(out).object();
}

// With -c, the script finds `path` as sys.argv[1].
bool XlsxFiles::make(const QString& script, const QString& path) {
    return run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, path});
}

QString XlsxFiles::convert(const QString& path, const QString& format, const QString& folder) {
    // A profile of its own, so that parallel runs and a user's LibreOffice
    // do not meet.
    const QString profile = QDir(folder).filePath(QStringLiteral("lo-profile"));
    const bool converted =
        run(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=file://") + profile,
             QStringLiteral("--headless"), QStringLiteral("--norestore"),
             QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"), folder, path},
            nullptr, 180000);
    // soffice names the file itself: report.xlsx converted to "csv:Text - txt - csv
    // (StarCalc):44,34,76" becomes report.csv, as only the part of `format` before the first colon
    // is the extension.
    const QString target = QDir(folder).filePath(QFileInfo(path).completeBaseName() + u'.' +
                                                 format.section(u':', 0, 0));
    return converted && QFile::exists(target) ? target : QString();
}

QList<QStringList> XlsxFiles::calculated(const QString& path, const QString& folder) {
    // Comma-separated, UTF-8, values as shown.
    const QString csv =
        convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"), folder);
    QList<QStringList> rows;
    QFile file(csv);
    if (csv.isEmpty() || !file.open(QIODevice::ReadOnly))
        return rows;
    // The newline that ends the file leaves an empty last piece, which must not become a row.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty())
            continue;
        // Quoted fields hold no quotes in the tests' workbooks.
        QStringList fields;
        QString field;
        bool quoted = false;
        // A quote switches the mode and is dropped, so 7,"1,5",x gives the three fields 7 and 1,5
        // and x.
        for (const QChar c : QString::fromUtf8(line)) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == u',' && !quoted) {
                fields << field;
                field.clear();
            } else
                field += c;
        }
        // No comma follows the last field, so it is added here.
        fields << field;
        rows << fields;
    }
    return rows;
}

} // namespace torvek::test
