/*
 * Appends to one list in call order, so a test can compare the whole list or a position in it.
 * Reply texts follow a fixed word, as in "retrieved 1 " and then the reply. Waiting leaves no
 * trace, because idle() is not overridden.
 */
#pragma once

#include "platform/mail/TransferObserver.h"

#include <QStringList>

namespace torvek::test {

// Writes down every transport event as one line.
class RecordingObserver : public mail::TransferObserver {
public:
    QStringList events;

    void beforeSend() override { events.append(QStringLiteral("before")); }
    void progress(int percent) override { events.append(QStringLiteral("%1 %").arg(percent)); }
    void encodingAttachment(const QString& fileName, qint64 size) override {
        events.append(QStringLiteral("encoding %1 %2").arg(fileName).arg(size));
    }
    void failed(const QString& replyText) override {
        events.append(QStringLiteral("failed ") + replyText);
    }
    void afterSend(const QString& replyText) override {
        events.append(QStringLiteral("after ") + replyText);
    }
    void retrieved(int number, const QString& replyText) override {
        events.append(QStringLiteral("retrieved %1 %2").arg(number).arg(replyText));
    }
};

} // namespace torvek::test
