/*
 * Turns the collected mail into files in the work folders and then starts MakeUpdate on them. For
 * each message with a known subject, stage saves the attachments, and a message is deleted on the
 * server after its files were written. The list index serves both as the slot in the file names
 * and, plus one, as the server's message number, so the list must stay in server order with its
 * gaps kept.
 */
#include "exchange/receive/ProcessMessages.h"

#include "exchange/receive/ExchangePackage.h"
#include "exchange/receive/MakeUpdate.h"
#include "exchange/send/MailStation.h"

#include "data/Messages.h"
#include "platform/mail/Pop3Mailbox.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace torvek::exchange {

namespace {

// The text is written as UTF-8 with one message line per file line, because ReceivedReport reads
// the period from the third line. The flush brings out a write error while the message can still
// be kept on the server.
void writeBody(const QString& path, const QStringList& lines) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        file.write(lines.join(u'\n').toUtf8() + '\n') < 0 || !file.flush())
        throw std::runtime_error(QStringLiteral("Не удаётся записать %1: %2")
                                     .arg(path, file.errorString())
                                     .toStdString());
}

} // namespace

void ProcessMessages::run(const Collected& messages) {
    for (int slot = 0; slot < messages.size(); ++slot) {
        // Shown again on each turn, since the server's reply to a deletion takes its place in the
        // status line.
        showCount(messages.size());
        const std::optional<mail::MailMessage>& message = messages.at(slot);
        if (!message || !ExchangePackage::fromSubject(message->subject))
            continue;
        // Slot 0 is message 1 on the server. POP3 numbers do not shift within a session, so
        // earlier deletions leave the later numbers valid.
        if (stage(*message, slot) && mailbox_.remove(slot + 1))
            station_.status(mailbox_.lastReply());
        else if (mailbox_.error())
            station_.status(QStringLiteral("Ошибка: ") + mailbox_.error().text);
    }
    // A POP3 server carries out the deletions at QUIT, so the session is ended before the packages
    // are applied, and a long import does not hold it open.
    if (mailbox_.connected())
        mailbox_.quit();
    MakeUpdate(station_).run();
}

bool ProcessMessages::stage(const mail::MailMessage& message, int slot) {
    const ExchangePackage::Kind kind = *ExchangePackage::fromSubject(message.subject);
    const QDir folder(station_.folder(ExchangePackage::folderName(kind)));
    const QString archive = folder.filePath(ExchangePackage::stagedArchive(kind, slot));
    try {
        for (const mail::MailAttachment& attachment : message.attachments) {
            if (ExchangePackage::isArchive(kind, attachment.fileName)) {
                attachment.saveAs(archive);
                if (kind == ExchangePackage::Kind::DailyReport)
                    writeBody(folder.filePath(ExchangePackage::stagedBody(slot)), message.lines);
            } else if (ExchangePackage::isSignature(kind, attachment.fileName)) {
                // The name is built from the slot and not from an archive already saved, so the
                // signature may come before or after the archive in the message.
                attachment.saveAs(ExchangePackage::signatureOf(archive));
            }
        }
    } catch (const std::runtime_error& error) {
        station_.messages.error(QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

void ProcessMessages::showCount(qsizetype count) const {
    station_.status(QStringLiteral("Сообщений в почтовом ящике: ") + QString::number(count));
}

} // namespace torvek::exchange
