/*
 * Runs one receive from start to end: it switches the receive control off, makes the work folders,
 * reads the whole mailbox into memory and hands the messages to ProcessMessages together with the
 * still open mailbox. That connection is needed there for deleting messages. When the mailbox
 * cannot be opened, the control is switched on again and nothing is staged or applied.
 */
#include "exchange/receive/AutoReceiveMail.h"

#include "exchange/receive/ProcessMessages.h"
#include "exchange/send/MailStation.h"

#include "data/Messages.h"
#include "platform/mail/Pop3Mailbox.h"

namespace torvek::exchange {

void AutoReceiveMail::run() {
    const auto enable = [this](bool enabled) {
        if (station_.receiveEnabled)
            station_.receiveEnabled(enabled);
    };
    enable(false);
    station_.createFolders();
    mail::Pop3Mailbox mailbox(*station_.observer);
    if (!mailbox.open(station_.settings.pop3Options())) {
        const bool refused = mailbox.error().kind == mail::MailError::Kind::LoginRefused;
        station_.status(QStringLiteral("Ошибка: ") + mailbox.error().text);
        station_.messages.error(QString::fromUtf8(refused ? loginRefused : connectFailed));
        enable(true);
        return;
    }
    // One entry is appended for each server number, so index 0 is message 1; ProcessMessages
    // relies on this when it deletes by index plus one.
    ProcessMessages::Collected messages;
    const int count = mailbox.count();
    for (int number = 1; number <= count; ++number)
        messages.append(mailbox.fetch(number));
    station_.status(QStringLiteral("Сообщений в почтовом ящике: ") +
                    QString::number(messages.size()));
    ProcessMessages(station_, mailbox).run(messages);
    enable(true);
}

} // namespace torvek::exchange
