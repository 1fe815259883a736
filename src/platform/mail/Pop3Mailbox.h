#pragma once

#include "platform/mail/MailError.h"
#include "platform/mail/MailMessage.h"
#include "platform/mail/ServerOptions.h"
#include "platform/mail/TransferObserver.h"

#include <QByteArray>

#include <memory>
#include <optional>

namespace torvek::mail {

// A POP3 mailbox: open (connect and log in), count, fetch and delete by
// message number (1-based, in server order), quit. Deleted messages leave
// the server when quit() ends the connection; close() without quit undoes
// them. Nothing throws: error() tells why the last step failed, and a
// failed open tells ConnectionFailed from LoginRefused.
class Pop3Mailbox {
public:
    explicit Pop3Mailbox(TransferObserver& observer = TransferObserver::none());
    ~Pop3Mailbox(); // closes without removing the deleted messages
    Pop3Mailbox(const Pop3Mailbox&) = delete;
    Pop3Mailbox& operator=(const Pop3Mailbox&) = delete;

    void setObserver(TransferObserver& observer);

    bool open(const ServerOptions& options);
    bool connected() const;
    // -1 when it cannot be told.
    int count();
    std::optional<QByteArray> fetchRaw(int number);
    std::optional<MailMessage> fetch(int number);
    bool remove(int number);
    // Ends the session; messages marked deleted are removed now.
    void quit();
    // Ends the connection and keeps every message.
    void close();

    QString lastReply() const;
    const MailError& error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace torvek::mail
