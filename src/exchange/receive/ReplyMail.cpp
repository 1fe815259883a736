/*
 * Mails one result over its own SMTP connection, starting from the message the settings prepare
 * and replacing its subject, lines and attachments. Failures end in the status line and a false
 * result, which MakeUpdate and ReceivedReport do not look at.
 */
#include "exchange/receive/ReplyMail.h"

#include "exchange/send/MailStation.h"
#include "platform/mail/SmtpTransport.h"

namespace torvek::exchange {

bool ReplyMail::send(const MailStation& station, const QString& subject, const QStringList& lines,
                     const QList<mail::MailAttachment>& attachments) {
    mail::MailMessage message = station.settings.PrepareMailMess();
    message.clearContent();
    message.subject = subject;
    message.lines = lines;
    message.attachments = attachments;
    mail::SmtpTransport smtp(*station.observer);
    if (!smtp.connect(station.settings.smtpOptions())) {
        station.status(QStringLiteral("Ошибка: ") + smtp.error().text);
        return false;
    }
    const bool sent = smtp.send(message);
    // The reply is read before the disconnect, while it is still the answer to the message.
    station.status(sent ? smtp.lastReply() : QStringLiteral("Ошибка: ") + smtp.error().text);
    smtp.disconnect();
    return sent;
}

} // namespace torvek::exchange
