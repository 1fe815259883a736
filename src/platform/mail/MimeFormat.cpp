/*
 * Builds a mail message as MIME bytes and takes received bytes apart again, with vmime doing the
 * format work and Qt types on the outside. Composing fills the header fields first and then
 * chooses the body's shape by whether there are attachments; the whole is turned into bytes in one
 * final step. Parsing checks that there is a header, then reads fields, text and attachments
 * through a vmime::messageParser. The helpers are mostly pairs, one for each direction, so a
 * change to dates, addresses or line handling on one side usually needs its counterpart on the
 * other.
 */
#include "platform/mail/MimeFormat.h"

#include "platform/mail/VmimeText.h"

#include <QTimeZone>

#include <stdexcept>

namespace torvek::mail {

namespace {

using vmime::make_shared;
using vmime::shared_ptr;

// The size is passed explicitly, so zero bytes inside attachment data or a raw message do not cut
// the copy short.
std::string bytes(const QByteArray& data) {
    return std::string(data.constData(), static_cast<size_t>(data.size()));
}

// An invalid date is replaced by the current time. Qt gives the offset from UTC in seconds and
// vmime takes minutes: UTC+3 is 10800 s, so the zone becomes 180.
vmime::datetime vmimeDate(const QDateTime& when) {
    const QDateTime local = when.isValid() ? when : QDateTime::currentDateTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return vmime::datetime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(),
                           local.offsetFromUtc() / 60);
}

// The reverse of vmimeDate(): a zone of 180 minutes becomes 10800 seconds. The result keeps the
// sender's clock time and offset instead of being converted to local time.
QDateTime qtDate(const vmime::datetime& when) {
    return QDateTime(QDate(when.getYear(), when.getMonth(), when.getDay()),
                     QTime(when.getHour(), when.getMinute(), when.getSecond()),
                     QTimeZone(when.getZone() * 60));
}

vmime::addressList addressList(const QString& list) {
    vmime::addressList result;
    for (const QString& address : MailMessage::addresses(list))
        result.appendAddress(
            make_shared<vmime::mailbox>(vmime::emailAddress(address.toStdString())));
    return result;
}

// Address groups are flattened into their mailboxes, and display names are dropped, so just the
// bare addresses remain.
QString addressText(const vmime::addressList& list) {
    QStringList result;
    for (const shared_ptr<vmime::mailbox>& box : list.toMailboxList()->getMailboxList())
        result.append(QString::fromStdString(box->getEmail().toString()));
    return result.join(QStringLiteral(", "));
}

// Fills whichever header and body it is given: the message's own when there are no attachments,
// otherwise those of the first part. The content type is set before the charset, because the
// charset is a parameter of that same field.
void setText(vmime::header& header, vmime::body& body, const MailMessage& message) {
    header.ContentType()->setValue(
        vmime::mediaType(vmime::mediaTypes::TEXT, vmime::mediaTypes::TEXT_PLAIN));
    vmime::dynamicCast<vmime::contentTypeField>(header.ContentType())
        ->setCharset(vmime::charset(message.charset.toStdString()));
    header.ContentTransferEncoding()->setValue(vmime::encoding(vmime::encodingTypes::EIGHT_BIT));
    QString text;
    // Every line gets a line end, the last one too: the lines "a" and "b" become "a\r\nb\r\n".
    // textLines() relies on this when it drops one empty piece at the end.
    for (const QString& line : message.lines)
        text += line + QStringLiteral("\r\n");
    body.setContents(
        make_shared<vmime::stringContentHandler>(VmimeText::encode(text, message.charset)));
}

// The file name is given twice, as the "name" parameter of Content-Type and as the file name of
// Content-Disposition, since mail programs differ in which of them they read.
shared_ptr<vmime::bodyPart> attachmentPart(const MailAttachment& file, const QString& charset) {
    auto part = make_shared<vmime::bodyPart>();
    vmime::header& header = *part->getHeader();
    header.ContentType()->setValue(vmime::mediaType(vmime::mediaTypes::APPLICATION,
                                                    vmime::mediaTypes::APPLICATION_OCTET_STREAM));
    vmime::dynamicCast<vmime::parameterizedHeaderField>(header.ContentType())
        ->appendParameter(
            make_shared<vmime::parameter>("name", VmimeText::word(file.fileName, charset)));
    header.ContentDisposition()->setValue(
        vmime::contentDisposition(vmime::contentDispositionTypes::ATTACHMENT));
    vmime::dynamicCast<vmime::contentDispositionField>(header.ContentDisposition())
        ->setFilename(VmimeText::word(file.fileName, charset));
    header.ContentTransferEncoding()->setValue(vmime::encoding(vmime::encodingTypes::BASE64));
    // The bytes go in unencoded; vmime applies the base64 named in the header when the message is
    // generated.
    part->getBody()->setContents(make_shared<vmime::stringContentHandler>(bytes(file.data)));
    return part;
}

// Both CR LF and bare LF end a line. "a\r\nb\r\n" splits into "a", "b" and "", and the last is
// removed because it only marks the final line end. One such piece is removed at most, so an
// intended blank line at the end survives, and an empty text gives no lines.
QStringList textLines(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = unified.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// An absent field gives an empty string, which callers can convert without a check of their own.
QString headerValue(const vmime::header& header, const char* name) {
    const shared_ptr<const vmime::headerField> field = header.findField(name);
    return field ? QString::fromStdString(field->getValue()->generate()).trimmed() : QString();
}

} // namespace

QByteArray MimeFormat::compose(const MailMessage& message) {
    vmime::message mime;
    vmime::header& header = *mime.getHeader();
    header.MimeVersion()->setValue(std::string("1.0"));
    header.From()->setValue(
        vmime::mailbox(VmimeText::text(message.senderName, message.charset),
                       vmime::emailAddress(message.senderAddress.toStdString())));
    header.To()->setValue(addressList(message.to));
    // The field is left out when there is no address to put in it. Bcc is not written at all, so
    // these bytes do not reveal those recipients; the transport has to name them separately.
    if (!MailMessage::addresses(message.cc).isEmpty())
        header.Cc()->setValue(addressList(message.cc));
    header.Subject()->setValue(VmimeText::text(message.subject, message.charset));
    header.Date()->setValue(vmimeDate(message.date));
    // Made by name through the factory and written as a bare number, which parse() reads back with
    // headerValue().
    header.appendField(vmime::headerFieldFactory::getInstance()->create(
        "X-Priority", std::to_string(message.priority)));

    // Without attachments the text is the body itself and shares the main header. With them the
    // message becomes multipart/mixed, the text coming first and the files following in list
    // order.
    if (message.attachments.isEmpty()) {
        setText(header, *mime.getBody(), message);
    } else {
        header.ContentType()->setValue(
            vmime::mediaType(vmime::mediaTypes::MULTIPART, vmime::mediaTypes::MULTIPART_MIXED));
        auto textPart = make_shared<vmime::bodyPart>();
        setText(*textPart->getHeader(), *textPart->getBody(), message);
        mime.getBody()->appendPart(textPart);
        for (const MailAttachment& file : message.attachments)
            mime.getBody()->appendPart(attachmentPart(file, message.charset));
    }
    const std::string wire = mime.generate();
    return QByteArray(wire.data(), static_cast<qsizetype>(wire.size()));
}

MailMessage MimeFormat::parse(const QByteArray& raw) {
    auto mime = make_shared<vmime::message>();
    mime->parse(bytes(raw));
    const vmime::header& header = *mime->getHeader();
    // Input that yields no header field is rejected before anything is read from it.
    if (header.getFieldCount() == 0)
        throw std::runtime_error("Полученные данные не являются почтовым сообщением");
    vmime::messageParser parser(mime);

    MailMessage message;
    // Header texts sent as raw bytes are read in the workstation's character set.
    const QString rawCharset = message.charset;
    const vmime::mailbox& from = parser.getExpeditor();
    message.senderName = VmimeText::decodeHeader(from.getName(), rawCharset);
    message.senderAddress = QString::fromStdString(from.getEmail().toString());
    message.to = addressText(parser.getRecipients());
    message.cc = addressText(parser.getCopyRecipients());
    message.subject = VmimeText::decodeHeader(parser.getSubject(), rawCharset);
    message.date = qtDate(parser.getDate());
    // Only the first word counts, so "1 (Highest)" gives 1. A missing field or a word that is no
    // number gives 0.
    message.priority = headerValue(header, "X-Priority").section(u' ', 0, 0).toInt();
    // The default set lives on in rawCharset for the attachment names below. The field is emptied
    // so that a message without a text part does not claim a character set.
    message.charset.clear();
    if (parser.getTextPartCount() > 0) {
        const shared_ptr<const vmime::textPart> part = parser.getTextPartAt(0);
        std::string text;
        vmime::utility::outputStreamStringAdapter out(text);
        // Extracting undoes the transfer encoding only; the bytes are still in the part's
        // character set until VmimeText::decode() converts them.
        part->getText()->extract(out);
        message.charset = QString::fromStdString(part->getCharset().getName());
        message.lines = textLines(VmimeText::decode(text, part->getCharset()));
    }
    for (const shared_ptr<const vmime::attachment>& attachment : parser.getAttachmentList()) {
        std::string data;
        vmime::utility::outputStreamStringAdapter out(data);
        attachment->getData()->extract(out);
        message.attachments.append(
            MailAttachment{VmimeText::decodeHeader(attachment->getName(), rawCharset),
                           QByteArray(data.data(), static_cast<qsizetype>(data.size()))});
    }
    return message;
}

} // namespace torvek::mail
