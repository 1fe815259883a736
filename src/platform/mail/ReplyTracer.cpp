/*
 * Reads the protocol lines vmime passes in and updates the ServiceState shared with the transport.
 * A sent command decides how the lines after it are read: only answers to EHLO or CAPA add
 * capabilities, stored in upper case.
 */
#include "platform/mail/ReplyTracer.h"

namespace torvek::mail {

bool ReplyTracer::replyText(const QString& line, QString& text) {
    if (line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit() &&
        (line.size() == 3 || line[3] == u' ' || line[3] == u'-')) {
        // Skips code and separator: "250-STARTTLS" gives "STARTTLS", and a bare "250" gives an
        // empty text.
        text = line.mid(4);
        return true;
    }
    for (const QLatin1String status : {QLatin1String("+OK"), QLatin1String("-ERR")})
        if (line.startsWith(status)) {
            text = line.mid(status.size()).trimmed();
            return true;
        }
    return false;
}

void ReplyTracer::traceSend(const vmime::string& line) {
    const QString command = QString::fromStdString(line).section(u' ', 0, 0).toUpper();
    // Any other command ends the listing, so later lines are not taken for capabilities.
    listing_ = command == QLatin1String("EHLO") || command == QLatin1String("CAPA");
    if (listing_)
        state_->capabilities.clear();
}

void ReplyTracer::traceReceive(const vmime::string& line) {
    const QString received = QString::fromStdString(line).trimmed();
    QString text;
    if (replyText(received, text)) {
        state_->lastReply = text;
        state_->greeted = true;
        // "250-STARTTLS": every line but the first and the last names an extension.
        if (listing_ && received.size() > 3 && received[3] == u'-')
            state_->capabilities.append(text.toUpper());
    } else if (listing_ && received != QLatin1String(".")) {
        state_->capabilities.append(received.toUpper()); // a CAPA line
    }
}

} // namespace torvek::mail
