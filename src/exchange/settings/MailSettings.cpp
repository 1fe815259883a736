/*
 * Turns the dialog's texts into server options and message headers. pop3Options() builds on
 * smtpOptions() and PrepareMailMess() on reportMessage(), so a change to either base reaches both
 * users of it.
 */
#include "exchange/settings/MailSettings.h"

namespace torvek::exchange {

void MailSettings::restoreDefaults() {
    edPortSrv = QStringLiteral("25");
    edCopy.clear();
    edShadow.clear();
    edAdmin = defaultAdmin;
}

int MailSettings::smtpPort() const {
    bool number = false;
    const int port = edPortSrv.trimmed().toInt(&number);
    // " 587 " gives 587, while "abc", "0" and "70000" give 25.
    return number && port > 0 && port < 65536 ? port : 25;
}

mail::ServerOptions MailSettings::smtpOptions() const {
    mail::ServerOptions options;
    options.host = edAddrSrv.trimmed();
    options.port = smtpPort();
    options.account = edMailBox;
    options.password = edPass;
    options.requireTls = requireTls;
    options.trustedCertificates = trustedCertificates;
    return options;
}

mail::ServerOptions MailSettings::pop3Options() const {
    mail::ServerOptions options = smtpOptions();
    // Host, account, password and TLS settings are shared with SMTP; edPortSrv has no effect on
    // the POP3 port.
    options.port = popPort;
    return options;
}

mail::MailMessage MailSettings::reportMessage() const {
    mail::MailMessage message;
    message.senderName = edName;
    message.senderAddress = edEmail;
    message.to = edTo;
    message.cc = edCopy;
    message.bcc = edShadow;
    return message;
}

mail::MailMessage MailSettings::PrepareMailMess() const {
    mail::MailMessage message = reportMessage();
    message.to = edAdmin;
    return message;
}

} // namespace torvek::exchange
