/*
 * Inspects delivered mail and archives by running Python scripts and the zip tools as separate
 * processes. Every such call passes through runBytes(), which returns standard output and, if
 * asked, the exit code. The message queries all start from delivered(), which reads the mailbox
 * afresh each time, so they reflect its state at the moment of the call.
 */
#include "MailboxFiles.h"

#include "MailServers.h"

#include <QFile>
#include <QJsonArray>
#include <QProcess>

#include <stdexcept>

namespace torvek::test {

namespace {

// TORVEK_SOURCE_DIR must name the source root; if it is unset, the path starts at "/tests".
QString script(const char* name) {
    return qEnvironmentVariable("TORVEK_SOURCE_DIR") + QStringLiteral("/tests/exchange/endtoend/") +
           QLatin1String(name);
}

QByteArray runBytes(const QString& program, const QStringList& args, int* exitCode) {
    QProcess process;
    process.start(program, args);
    // The limit is 60 seconds. The wait also fails when the program could not be started, so that
    // case throws too.
    if (!process.waitForFinished(60000))
        throw std::runtime_error(qPrintable(program + QStringLiteral(" did not finish")));
    if (exitCode)
        *exitCode = process.exitCode();
    return process.readAllStandardOutput();
}

} // namespace

QStringList MailboxFiles::Delivered::lines() const {
    QString text = parsed.value(QStringLiteral("text")).toString();
    // Carriage returns are dropped before splitting, so "a\r\nb" gives "a" and "b"; a final line
    // break leaves an empty last line.
    text.remove(u'\r');
    return text.split(u'\n');
}

QStringList MailboxFiles::Delivered::attachmentNames() const {
    QStringList names;
    for (const QJsonValue& entry : parsed.value(QStringLiteral("attachments")).toArray())
        names << entry.toObject().value(QStringLiteral("name")).toString();
    return names;
}

QList<MailboxFiles::Delivered> MailboxFiles::delivered() {
    QList<Delivered> list;
    for (const QString& file : MailServers::deliveredFiles())
        list.append({file, MailServers::readIndependently(file)});
    return list;
}

QStringList MailboxFiles::subjects() {
    QStringList list;
    for (const Delivered& message : delivered())
        list << message.subject();
    return list;
}

QList<MailboxFiles::Delivered> MailboxFiles::withSubject(const QString& subject) {
    QList<Delivered> list;
    for (const Delivered& message : delivered())
        if (message.subject() == subject)
            list << message;
    return list;
}

bool MailboxFiles::saveAttachment(const Delivered& message, const QString& name,
                                  const QString& target) {
    // The script reports its outcome only through the exit code, and -1 counts as failure until
    // the process has set it.
    int code = -1;
    runBytes(QStringLiteral("/usr/bin/python3"),
             {script("save_attachment.py"), message.file, name, target}, &code);
    return code == 0;
}

QStringList MailboxFiles::zipEntries(const QString& archive) {
    return run(QStringLiteral("unzip"), {QStringLiteral("-Z1"), archive})
        .split(u'\n', Qt::SkipEmptyParts);
}

QByteArray MailboxFiles::zipEntry(const QString& archive, const QString& entry,
                                  const QString& password) {
    // The raw bytes are returned undecoded, because an entry may be binary and run() would convert
    // it to text.
    return runBytes(QStringLiteral("unzip"),
                    {QStringLiteral("-P"), password, QStringLiteral("-p"), archive, entry},
                    nullptr);
}

qint64 MailboxFiles::zipEntrySize(const QString& archive, const QString& entry) {
    // unzip -Zl: "-rw-a--  2.0 fat        0 Bx        0 defN 26-Dec-18 15:20 prihod.dbf"
    for (const QString& line :
         run(QStringLiteral("unzip"), {QStringLiteral("-Zl"), archive}).split(u'\n')) {
        // The sample line splits into ten fields: field 3 is the size, 0, and the last is the
        // name, "prihod.dbf". Only the last word is compared, so a name containing spaces is not
        // found.
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() >= 10 && fields.last() == entry)
            return fields.at(3).toLongLong();
    }
    // A missing entry gives -1, which keeps it distinct from an empty entry of size 0.
    return -1;
}

void MailboxFiles::zip(const QString& archive, const QStringList& files, const QString& password) {
    // zip adds to an archive that already exists, so an old one is removed first.
    QFile::remove(archive);
    int code = -1;
    // With -j the folders are dropped, and entries carry bare file names.
    run(QStringLiteral("zip"),
        QStringList{QStringLiteral("-q"), QStringLiteral("-j"), QStringLiteral("-P"), password,
                    archive} +
            files,
        &code);
    if (code != 0)
        throw std::runtime_error("zip failed");
}

void MailboxFiles::rawZip(const QString& archive,
                          const QList<std::pair<QString, QString>>& entries) {
    QStringList args{script("make_zip.py"), archive};
    // Each entry travels as one argument: the pair "a.txt" and "hi" becomes "a.txt=hi".
    for (const auto& [name, text] : entries)
        args << name + u'=' + text;
    int code = -1;
    run(QStringLiteral("/usr/bin/python3"), args, &code);
    if (code != 0)
        throw std::runtime_error("make_zip.py failed");
}

QString MailboxFiles::run(const QString& program, const QStringList& args, int* exitCode) {
    return QString::fromUtf8(runBytes(program, args, exitCode));
}

} // namespace torvek::test
