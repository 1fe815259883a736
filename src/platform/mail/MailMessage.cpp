/*
 * Splits typed recipient lists and empties a message for reuse.
 */
#include "platform/mail/MailMessage.h"

namespace torvek::mail {

QStringList MailMessage::addresses(const QString& list) {
    QStringList result;
    // Trimming comes before the empty check, so "a, ,b" gives just "a" and "b".
    for (const QString& entry : list.split(u','))
        if (const QString address = entry.trimmed(); !address.isEmpty())
            result.append(address);
    return result;
}

void MailMessage::clearContent() {
    subject.clear();
    lines.clear();
    attachments.clear();
}

} // namespace torvek::mail
