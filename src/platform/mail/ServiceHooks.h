#pragma once

#include "platform/mail/MailError.h"
#include "platform/mail/ServerOptions.h"
#include "platform/mail/ServiceState.h"

#include <vmime/vmime.hpp>

namespace torvek::mail {

// What both transports attach to their vmime service: a tracer that keeps
// the server's last reply line, a time-out that lets the observer run its
// idle work while the socket waits, and the certificates a TLS server must
// chain to.
class ServiceHooks {
public:
    ServiceHooks() : state_(vmime::make_shared<ServiceState>()) {}

    ServiceState& state() { return *state_; }
    const ServiceState& state() const { return *state_; }

    // Also sets what both ask of their server: TLS whenever it is offered,
    // required when the options say so, and a SASL login with the account.
    void install(vmime::net::service& service, const ServerOptions& options);

    // A failure of a vmime call in the words of MailError.
    MailError classify(const std::exception& error, bool connecting) const;
    // A failed connect; a server that answered without offering the TLS
    // command the options require is refused for that.
    MailError connectFailure(const std::exception& error, const ServerOptions& options,
                             bool tlsOffered, QLatin1String tlsCommand) const;

private:
    vmime::shared_ptr<ServiceState> state_;
};

} // namespace torvek::mail
