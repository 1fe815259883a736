/*
 * Runs a POP3 session on a vmime store and its default folder, turning exceptions into a stored
 * MailError and a false or empty result. Opening attaches the hooks, connects and opens the
 * folder; later operations pass through one guard that needs that folder. The hooks' shared state
 * carries the server's replies back for error texts and for the observer.
 */
#include "platform/mail/Pop3Mailbox.h"

#include "platform/mail/MimeFormat.h"
#include "platform/mail/PercentSteps.h"
#include "platform/mail/ServiceHooks.h"

namespace torvek::mail {

namespace {
using vmime::shared_ptr;
}

struct Pop3Mailbox::Impl {
    TransferObserver* observer;
    ServiceHooks hooks;
    shared_ptr<vmime::net::store> store;
    shared_ptr<vmime::net::folder> inbox;
    MailError error;

    explicit Impl(TransferObserver& o) : observer(&o) {}

    // Ends the connection; with `keep` the messages marked deleted stay.
    void end(bool keep) {
        try {
            if (inbox && inbox->isOpen())
                inbox->close(!keep);
            if (store && store->isConnected())
                store->disconnect();
        } catch (const std::exception&) {
            // The connection is gone either way.
        }
        inbox.reset();
        store.reset();
    }

    // Runs one step on the open folder. The error is cleared first, so error() speaks of the
    // latest step. Without a folder the step is refused and the observer is not told; a step that
    // throws is classified and reported.
    template <typename Step> bool attempt(Step step) {
        error = {};
        if (!inbox) {
            error = {MailError::Kind::NotConnected, QStringLiteral("Not connected.")};
            return false;
        }
        try {
            step();
            return true;
        } catch (const std::exception& failure) {
            error = hooks.classify(failure, false);
            observer->failed(error.text);
            return false;
        }
    }
};

Pop3Mailbox::Pop3Mailbox(TransferObserver& observer) : impl_(std::make_unique<Impl>(observer)) {}

Pop3Mailbox::~Pop3Mailbox() {
    impl_->end(true);
}

// The observer is held in two places, here for events and in the shared state for the hooks, and
// both must change together.
void Pop3Mailbox::setObserver(TransferObserver& observer) {
    impl_->observer = &observer;
    impl_->hooks.state().observer = &observer;
}

bool Pop3Mailbox::open(const ServerOptions& options) {
    // An earlier session is ended first, without carrying out its deletions.
    impl_->end(true);
    impl_->error = {};
    ServiceState& state = impl_->hooks.state();
    // connectFailure() reads both, so what an earlier server said must not linger.
    state.lastReply.clear();
    state.greeted = false;
    try {
        impl_->store = vmime::net::session::create()->getStore(
            vmime::utility::url("pop3", options.host.toStdString(), options.port));
        // The hooks have to be in place before connect(), or the greeting and the capability list
        // would go unseen.
        impl_->hooks.install(*impl_->store, options);
        // The constructor sets only Impl's observer; the shared state holds the silent one until
        // this line.
        state.observer = impl_->observer;
        impl_->store->setProperty("options.apop", false);
        impl_->store->connect();
        impl_->inbox = impl_->store->getDefaultFolder();
        impl_->inbox->open(vmime::net::folder::MODE_READ_WRITE);
        return true;
    } catch (const std::exception& failure) {
        // Classified before end(), since closing the session may bring further replies that
        // overwrite the last one.
        impl_->error = impl_->hooks.connectFailure(
            failure, options, state.capabilities.contains(QStringLiteral("STLS")),
            QLatin1String("STLS"));
        impl_->end(true);
        return false;
    }
}

bool Pop3Mailbox::connected() const {
    return impl_->store && impl_->store->isConnected() && impl_->inbox;
}

int Pop3Mailbox::count() {
    int result = -1;
    impl_->attempt([&] { result = static_cast<int>(impl_->inbox->getMessageCount()); });
    return result;
}

std::optional<QByteArray> Pop3Mailbox::fetchRaw(int number) {
    std::string raw;
    const bool fetched = impl_->attempt([&] {
        const shared_ptr<vmime::net::message> message = impl_->inbox->getMessage(number);
        vmime::utility::outputStreamStringAdapter out(raw);
        PercentSteps progress(*impl_->observer);
        // PercentSteps passes the download's progress on while the bytes collect in raw.
        message->extract(out, &progress);
    });
    if (!fetched)
        return std::nullopt;
    impl_->observer->retrieved(number, lastReply());
    return QByteArray(raw.data(), static_cast<qsizetype>(raw.size()));
}

std::optional<MailMessage> Pop3Mailbox::fetch(int number) {
    const std::optional<QByteArray> raw = fetchRaw(number);
    // fetchRaw() has already set the error and told the observer.
    if (!raw)
        return std::nullopt;
    try {
        return MimeFormat::parse(*raw);
    } catch (const std::exception& failure) {
        // The message did arrive, so the observer hears retrieved() and then failed() when it
        // cannot be parsed.
        impl_->error = {MailError::Kind::Refused, QString::fromLocal8Bit(failure.what())};
        impl_->observer->failed(impl_->error.text);
        return std::nullopt;
    }
}

bool Pop3Mailbox::remove(int number) {
    return impl_->attempt(
        [&] { impl_->inbox->deleteMessages(vmime::net::messageSet::byNumber(number)); });
}

void Pop3Mailbox::quit() {
    impl_->end(false);
}

void Pop3Mailbox::close() {
    impl_->end(true);
}

QString Pop3Mailbox::lastReply() const {
    return impl_->hooks.state().lastReply;
}

const MailError& Pop3Mailbox::error() const {
    return impl_->error;
}

} // namespace torvek::mail
