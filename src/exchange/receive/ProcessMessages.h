#pragma once

#include "platform/mail/MailMessage.h"

#include <QList>

#include <optional>

namespace torvek::mail {
class Pop3Mailbox;
}

namespace torvek::exchange {

class MailStation;

// Stages the exchange messages of one receive in the work folders under
// their slot numbers (the 0-based position in the collected list), deletes
// each staged message on the server, ends the connection and applies what
// was staged. Messages of any other subject stay on the server untouched.
class ProcessMessages {
public:
    // One entry per server message, in server order; none where a message
    // could not be fetched.
    using Collected = QList<std::optional<mail::MailMessage>>;

    ProcessMessages(MailStation& station, mail::Pop3Mailbox& mailbox)
        : station_(station), mailbox_(mailbox) {}

    void run(const Collected& messages);

private:
    // False when a file could not be written; the message then stays on the server.
    bool stage(const mail::MailMessage& message, int slot);
    void showCount(qsizetype count) const;

    MailStation& station_;
    mail::Pop3Mailbox& mailbox_;
};

} // namespace torvek::exchange
