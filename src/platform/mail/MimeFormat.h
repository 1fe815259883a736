#pragma once

#include "platform/mail/MailMessage.h"

#include <QByteArray>

namespace torvek::mail {

// The message in its wire form and back.
class MimeFormat {
public:
    // The complete message (headers and body) with CR LF line ends. Header
    // texts that are not plain ASCII are encoded as RFC 2047 words in the
    // message's character set.
    static QByteArray compose(const MailMessage& message);

    // A received message: sender, recipients, subject, date, priority, the
    // text lines of its first text part, and every attachment with its name
    // and decoded bytes. Throws std::runtime_error when the bytes are no
    // message at all.
    static MailMessage parse(const QByteArray& raw);
};

} // namespace torvek::mail
