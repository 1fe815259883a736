#pragma once

#include "platform/mail/TransferObserver.h"

#include <QString>

#include <functional>

namespace torvek::exchange {

// Turns what the transports report into the mail dialog's status line texts
// ("Выполнено: 40 %", "Ошибка: " and the reply...). `idle` lets a window run
// its pending events while a transport waits.
class MailStatusTexts : public mail::TransferObserver {
public:
    using Sink = std::function<void(const QString& text)>;

    explicit MailStatusTexts(Sink statusLine, std::function<void()> idle = {});

    void beforeSend() override;
    void progress(int percent) override;
    void encodingAttachment(const QString& fileName, qint64 size) override;
    void failed(const QString& replyText) override;
    void afterSend(const QString& replyText) override;
    void retrieved(int number, const QString& replyText) override;
    void idle() override;

private:
    Sink statusLine_;
    std::function<void()> idle_;
};

} // namespace torvek::exchange
