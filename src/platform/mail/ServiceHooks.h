#pragma once

#include "platform/mail/MailError.h"
#include "platform/mail/ServerOptions.h"
#include "platform/mail/TransferObserver.h"

#include <QString>
#include <QStringList>

#include <vmime/vmime.hpp>

namespace torvek::mail {

// What both transports attach to their vmime service: a tracer that keeps
// the server's last reply line, a time-out that lets the observer run its
// idle work while the socket waits, and the certificates a TLS server must
// chain to.
class ServiceHooks {
public:
    struct State {
        TransferObserver* observer = &TransferObserver::none();
        int timeoutMs = 60000;
        QString lastReply;        // the text of the last reply line
        QStringList capabilities; // what the server announced after EHLO or CAPA
        bool greeted = false;     // the server's greeting has arrived
    };

    ServiceHooks();

    State& state() { return *state_; }
    const State& state() const { return *state_; }

    void install(vmime::net::service& service, const ServerOptions& options);

    // A failure of a vmime call in the words of MailError.
    MailError classify(const std::exception& error, bool connecting) const;

private:
    vmime::shared_ptr<State> state_;
};

} // namespace torvek::mail
