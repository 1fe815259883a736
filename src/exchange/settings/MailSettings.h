#pragma once

#include "platform/mail/MailMessage.h"
#include "platform/mail/ServerOptions.h"

#include <QDate>
#include <QString>

namespace torvek::exchange {

// Every mail setting of the workstation, named after the mail dialog's
// fields. A fresh object holds the values a first run without a settings
// file shows. Read and written by MailSettingsFile.
struct MailSettings {
    enum class Priority { Low, Normal, High };

    // The "Email" tab.
    QString edAddrSrv = QStringLiteral("edAddrSrv"); // SMTP and POP3 server
    QString edPortSrv = QStringLiteral("25");        // SMTP port
    QString edMailBox = QStringLiteral("edMailBox"); // mailbox account
    QString edPass = QStringLiteral("edPass");       // mailbox password
    QString edName = QStringLiteral("edName");       // sender name
    QString edEmail = QStringLiteral("edEmail");     // sender address
    QString edTo = QStringLiteral("edTo");
    QString edCopy = QStringLiteral("edCopy");
    QString edShadow = QStringLiteral("edShadow");
    QString edAdmin = QStringLiteral("edAdmin"); // receives every reply
    QDate deLastSend;                            // day of the last daily report; none yet
    bool cbEnSend = false;                       // automatic daily send at start-up
    bool cbEnRec = false;                        // automatic receive at start-up

    // The "сс:Mail" tab.
    QString edccTO = QStringLiteral("edccTO");
    QString edccCC = QStringLiteral("edccCC");
    QString edccBCC = QStringLiteral("edCopy");
    QString edccAdmin = QStringLiteral("edAdmin");
    bool cbccEnRec = false;
    QString edccpo = QStringLiteral("edccpo"); // post office or mailbox path
    QString edccpass = QStringLiteral("edccpass");
    QString edccLoginName = QStringLiteral("edccLoginName");
    bool cbccmailReceipt = false;
    Priority rgPriority = Priority::Normal;

    // Settings without a field in the dialog.
    int popPort = 110;
    bool requireTls = false;     // refuse servers that do not offer STARTTLS
    QString trustedCertificates; // PEM file; empty: the system's bundle
    QString exchangePassword;    // opens and protects every package; no built-in value
    QString adminPublicKey;      // verifies signed script and update packages
    QString defaultAdmin;        // what "По умолчанию" writes into edAdmin

    // "По &умолчанию": SMTP port 25, Cc and Bcc emptied, administrator
    // address from the deployment's default; nothing else changes.
    void restoreDefaults();

    // The SMTP port from edPortSrv, 25 when that is no port number.
    int smtpPort() const;
    mail::ServerOptions smtpOptions() const;
    mail::ServerOptions pop3Options() const;

    // A message from the sender, with To edTo, Cc edCopy and Bcc edShadow.
    mail::MailMessage reportMessage() const;
    // A reply to the administrator: To edAdmin, Cc edCopy, Bcc edShadow.
    mail::MailMessage PrepareMailMess() const;

    // The last-send date as the daily-send check compares it.
    bool sentOn(const QDate& day) const { return deLastSend.isValid() && deLastSend == day; }
};

} // namespace torvek::exchange
