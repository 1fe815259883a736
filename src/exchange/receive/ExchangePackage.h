#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace torvek::exchange {

// The three kinds of exchange message, told apart by their exact subject.
// Each brings one archive, staged in its work folder under the message's slot
// number, and the scripts and updates also a detached signature of it. Staged
// names are made only from the slot and the fixed names, never from what the
// sender wrote.
class ExchangePackage {
public:
    enum class Kind { DailyReport, Script, Patch };

    static std::optional<Kind> fromSubject(const QString& subject);
    static QString subject(Kind kind);
    // "daylireport.zip", "script.zip", "patch.zip".
    static QString archiveName(Kind kind);
    // "UpdDB", "UpdProc", "UpdExe".
    static QString folderName(Kind kind);
    static bool isSigned(Kind kind) { return kind != Kind::DailyReport; }

    // Attachment names compare without regard to letter case.
    static bool isArchive(Kind kind, const QString& attachmentName);
    static bool isSignature(Kind kind, const QString& attachmentName);

    // "0daylireport.zip", "12patch.zip".
    static QString stagedArchive(Kind kind, int slot);
    // The staged archive's name with ".sig" appended.
    static QString signatureOf(const QString& archivePath);
    // A daily report's body file: the archive name with "daylireport.zip"
    // replaced by "msg.txt".
    static QString bodyFileOf(const QString& archivePath);
    static QString stagedBody(int slot);

    // The staged archives of one kind in a folder, oldest slot first.
    static QStringList staged(Kind kind, const QString& folder);
};

} // namespace torvek::exchange
