#pragma once

#include "platform/mail/MailAttachment.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvek::exchange {

class MailStation;

// A result mailed back to the administrator ("Админ: ", with the Cc and Bcc
// of the settings). A reply the server does not take is dropped: the status
// line tells what happened, no box interrupts the receive.
class ReplyMail {
public:
    static constexpr const char* reportFailed = "Result daylireport import";
    static constexpr const char* scriptResult = "Result script execute log & dataset";
    static constexpr const char* patchLog = "Result patch log";

    static bool send(const MailStation& station, const QString& subject, const QStringList& lines,
                     const QList<mail::MailAttachment>& attachments = {});
};

} // namespace torvek::exchange
