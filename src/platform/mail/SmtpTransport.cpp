/*
 * Sends messages over SMTP through a vmime transport, reporting failures as a stored MailError.
 * Connecting may take two rounds, one to learn what the server offers and one to log in. Sending
 * checks the message, composes it with MimeFormat and hands the bytes over with a recipient list
 * of their own. The ServiceHooks state links the rounds: the tracer fills in capabilities and
 * replies, and the transport reads them.
 */
#include "platform/mail/SmtpTransport.h"

#include "platform/mail/MimeFormat.h"
#include "platform/mail/PercentSteps.h"
#include "platform/mail/ServiceHooks.h"

namespace torvek::mail {

namespace {

using vmime::make_shared;
using vmime::shared_ptr;

// Matches the whole keyword: "AUTH" is found in "AUTH PLAIN LOGIN" and "AUTH=LOGIN" but not in
// "AUTHX". Case matters here, which works because the tracer stores the lines in upper case.
bool offers(const QStringList& capabilities, QLatin1String extension) {
    for (const QString& line : capabilities)
        if (line == extension || line.startsWith(extension + u' ') ||
            line.startsWith(extension + u'='))
            return true;
    return false;
}

void appendAddresses(vmime::mailboxList& list, const QString& addresses) {
    for (const QString& address : MailMessage::addresses(addresses))
        list.appendMailbox(make_shared<vmime::mailbox>(vmime::emailAddress(address.toStdString())));
}

} // namespace

struct SmtpTransport::Impl {
    TransferObserver* observer;
    ServiceHooks hooks;
    shared_ptr<vmime::net::transport> transport;
    MailError error;

    explicit Impl(TransferObserver& o) : observer(&o) {}

    // Makes a new transport each time, so the hooks are installed anew and before connect().
    // Exceptions pass through to the caller.
    void open(const ServerOptions& options, bool authenticate) {
        transport = vmime::net::session::create()->getTransport(
            vmime::utility::url("smtp", options.host.toStdString(), options.port));
        hooks.install(*transport, options);
        hooks.state().observer = observer;
        transport->setProperty("options.need-authentication", authenticate);
        transport->connect();
    }

    // May be called at any time, also with no transport. The pointer is reset even if
    // disconnecting throws.
    void close() {
        if (!transport)
            return;
        try {
            if (transport->isConnected())
                transport->disconnect();
        } catch (const std::exception&) {
            // The connection is gone either way.
        }
        transport.reset();
    }
};

SmtpTransport::SmtpTransport(TransferObserver& observer)
    : impl_(std::make_unique<Impl>(observer)) {}

SmtpTransport::~SmtpTransport() {
    impl_->close();
}

// Changes the transport's own pointer and the one the hooks use, which must name the same
// observer.
void SmtpTransport::setObserver(TransferObserver& observer) {
    impl_->observer = &observer;
    impl_->hooks.state().observer = &observer;
}

bool SmtpTransport::connect(const ServerOptions& options) {
    impl_->close();
    impl_->error = {};
    ServiceState& state = impl_->hooks.state();
    // Cleared once for both rounds, so that a failure is not explained by what an earlier server
    // said.
    state.lastReply.clear();
    state.greeted = false;
    try {
        impl_->open(options, false);
        // The account is used only where the server asks for a login; vmime
        // decides that before it has seen the server, so ask again with it.
        if (!options.account.isEmpty() && offers(state.capabilities, QLatin1String("AUTH"))) {
            // The first connection has served to read the capabilities. With no account, or a
            // server that does not offer AUTH, it is kept and used without a login.
            impl_->close();
            impl_->open(options, true);
        }
        return true;
    } catch (const std::exception& failure) {
        impl_->error = impl_->hooks.connectFailure(
            failure, options, offers(state.capabilities, QLatin1String("STARTTLS")),
            QLatin1String("STARTTLS"));
        impl_->transport.reset();
        return false;
    }
}

bool SmtpTransport::connected() const {
    return impl_->transport && impl_->transport->isConnected();
}

bool SmtpTransport::send(const MailMessage& message) {
    impl_->error = {};
    // Bound once, so an observer set from within a callback gets the events raised here only from
    // the next send on.
    TransferObserver& observer = *impl_->observer;
    // The first check that fails gives the error, and nothing has been sent by then. Cc or Bcc
    // addresses do not make up for an empty To.
    if (message.senderAddress.trimmed().isEmpty())
        impl_->error = {MailError::Kind::Invalid, QStringLiteral("\"From\" field not specified.")};
    else if (MailMessage::addresses(message.to).isEmpty())
        impl_->error = {MailError::Kind::Invalid,
                        QStringLiteral("\"SendTo\" field not specified.")};
    else if (!connected())
        impl_->error = {MailError::Kind::NotConnected, QStringLiteral("Not connected.")};
    if (impl_->error) {
        observer.failed(impl_->error.text);
        return false;
    }
    try {
        observer.beforeSend();
        // Files are announced before compose(), which encodes them together in one call.
        for (const MailAttachment& file : message.attachments)
            observer.encodingAttachment(file.fileName, file.data.size());
        const QByteArray wire = MimeFormat::compose(message);
        // The server delivers by this list, not by the header fields. Bcc addresses appear here
        // alone, since compose() writes no field for them.
        vmime::mailboxList recipients;
        appendAddresses(recipients, message.to);
        appendAddresses(recipients, message.cc);
        appendAddresses(recipients, message.bcc);
        const std::string bytes(wire.constData(), static_cast<size_t>(wire.size()));
        vmime::utility::inputStreamStringAdapter input(bytes);
        PercentSteps progress(observer);
        impl_->transport->send(
            vmime::mailbox(vmime::emailAddress(message.senderAddress.trimmed().toStdString())),
            recipients, input, bytes.size(), &progress);
        observer.afterSend(lastReply());
        return true;
    } catch (const std::exception& failure) {
        impl_->error = impl_->hooks.classify(failure, false);
        observer.failed(impl_->error.text);
        return false;
    }
}

void SmtpTransport::disconnect() {
    impl_->close();
}

QString SmtpTransport::lastReply() const {
    return impl_->hooks.state().lastReply;
}

const MailError& SmtpTransport::error() const {
    return impl_->error;
}

} // namespace torvek::mail
