#pragma once

#include "platform/mail/ServerOptions.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace torvek::test {

// The test mail servers that the "mailservers" fixture starts
// (scripts/mail-servers), as the environment names them.
struct MailServers {
    static mail::ServerOptions smtp();
    static mail::ServerOptions smtpWithTls(); // STARTTLS and a login required
    static mail::ServerOptions pop3();
    static QString user();
    static QString certificate();
    // A loopback port where nothing listens.
    static int closedPort();

    // Empties the Maildir and the envelope log, so a test sees its own mail only.
    static void clearMailbox();
    // The delivered message files, oldest first.
    static QStringList deliveredFiles();
    // Envelope recipients of each delivered message, oldest first.
    static QList<QStringList> envelopeRecipients();
    // The message file as Python's email package reads it (read_mail.py).
    static QJsonObject readIndependently(const QString& file);
};

} // namespace torvek::test
