#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvek::test {

// The test mailbox as tools we did not write see it: Python's email package
// reads the delivered files, unzip opens the archives.
class MailboxFiles {
public:
    struct Delivered {
        QString file;
        QJsonObject parsed; // read_mail.py's view
        QString subject() const { return parsed.value(QStringLiteral("subject")).toString(); }
        QStringList lines() const;
        QStringList attachmentNames() const;
    };

    static QList<Delivered> delivered();
    static QStringList subjects();
    // The messages with this subject, oldest first.
    static QList<Delivered> withSubject(const QString& subject);

    // Saves an attachment of a delivered message; false when it has none of that name.
    static bool saveAttachment(const Delivered& message, const QString& name,
                               const QString& target);
    // `unzip -Z1`: the entry names; `unzip -p`: one entry's bytes.
    static QStringList zipEntries(const QString& archive);
    static QByteArray zipEntry(const QString& archive, const QString& entry,
                               const QString& password);
    // Entry sizes as `unzip -Zl` lists them.
    static qint64 zipEntrySize(const QString& archive, const QString& entry);
    // An encrypted archive written by Info-ZIP's zip from files given by path.
    static void zip(const QString& archive, const QStringList& files, const QString& password);
    // An unencrypted archive with entry names as given ("../x" too).
    static void rawZip(const QString& archive, const QList<std::pair<QString, QString>>& entries);

    static QString run(const QString& program, const QStringList& args, int* exitCode = nullptr);
};

} // namespace torvek::test
