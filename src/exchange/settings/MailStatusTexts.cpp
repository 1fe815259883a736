/*
 * Each transfer report becomes one Russian line of text, handed straight to the statusLine_
 * callback with nothing stored between calls. statusLine_ must hold a function, since calling an
 * empty std::function throws, while idle_ may be left empty.
 */
#include "exchange/settings/MailStatusTexts.h"

namespace torvek::exchange {

MailStatusTexts::MailStatusTexts(Sink statusLine, std::function<void()> idle)
    : statusLine_(std::move(statusLine)), idle_(std::move(idle)) {}

void MailStatusTexts::beforeSend() {
    statusLine_(QStringLiteral("Выполнено: 0 %"));
}

void MailStatusTexts::progress(int percent) {
    statusLine_(QStringLiteral("Выполнено: %1 %").arg(percent));
}

void MailStatusTexts::encodingAttachment(const QString& fileName, qint64 size) {
    statusLine_(QStringLiteral("Декодирование %1 длиной %2 байт").arg(fileName).arg(size));
}

void MailStatusTexts::failed(const QString& replyText) {
    statusLine_(QStringLiteral("Ошибка: ") + replyText);
}

void MailStatusTexts::afterSend(const QString& replyText) {
    statusLine_(replyText);
}

// The message number is ignored, so the line shows just the latest reply.
void MailStatusTexts::retrieved(int, const QString& replyText) {
    statusLine_(replyText);
}

void MailStatusTexts::idle() {
    if (idle_)
        idle_();
}

} // namespace torvek::exchange
