#pragma once

#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/ServerOptions.h"
#include "platform/mail/TransferObserver.h"

#include <memory>

namespace torvek::mail {

// An SMTP client: connect, send any number of messages, disconnect. It uses
// STARTTLS whenever the server offers it and logs in with the options'
// account when the server asks for authentication. Nothing throws: every
// step reports success, and error() tells why the last one failed.
class SmtpTransport {
public:
    explicit SmtpTransport(TransferObserver& observer = TransferObserver::none());
    ~SmtpTransport();
    SmtpTransport(const SmtpTransport&) = delete;
    SmtpTransport& operator=(const SmtpTransport&) = delete;

    void setObserver(TransferObserver& observer);

    bool connect(const ServerOptions& options);
    bool connected() const;
    // The message goes to every address of To, Cc and Bcc. Refused without a
    // sender address ("\"From\" field not specified."), without a To address
    // ("\"SendTo\" field not specified.") and without a connection
    // ("Not connected.").
    bool send(const MailMessage& message);
    void disconnect();

    // The text of the server's last reply line after its three-digit code.
    QString lastReply() const;
    const MailError& error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace torvek::mail
