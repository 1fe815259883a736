#pragma once

#include "platform/mail/MailAttachment.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace torvek::mail {

// A mail message as the exchange writes and reads it. Outgoing messages are
// MIME 1.0: From with the sender name in quotes and the address in angle
// brackets, To, Cc, Subject, Date and X-Priority; the text is text/plain in
// `charset` with 8-bit transfer encoding; with attachments the message is
// multipart/mixed and each file is a base64 part under its file name. Bcc
// addresses receive the message but never appear in its headers.
struct MailMessage {
    QString senderName;
    QString senderAddress;
    // Comma-separated address lists, as typed in the mail settings.
    QString to;
    QString cc;
    QString bcc;
    QString subject;
    QDateTime date;   // the current time when sent without one
    int priority = 1; // X-Priority: 1 is the highest
    QString charset = QStringLiteral("windows-1251");
    QStringList lines; // the text, one entry per line
    QList<MailAttachment> attachments;

    // Splits a comma-separated list into its addresses, blanks removed and
    // empty entries dropped.
    static QStringList addresses(const QString& list);

    // Clears the subject, the text and the attachments, keeping sender and
    // recipients, as a reply is prepared once and then filled.
    void clearContent();
};

} // namespace torvek::mail
