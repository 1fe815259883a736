#include "platform/mail/ServiceHooks.h"

#include "platform/mail/IdleTimeout.h"
#include "platform/mail/ReplyTracer.h"
#include "platform/mail/TrustedCertificates.h"

namespace torvek::mail {

void ServiceHooks::install(vmime::net::service& service, const ServerOptions& options) {
    state_->timeoutMs = options.timeoutMs;
    service.setTracerFactory(vmime::make_shared<ReplyTracer::Factory>(state_));
    service.setTimeoutHandlerFactory(vmime::make_shared<IdleTimeout::Factory>(state_));
    auto verifier = vmime::make_shared<vmime::security::cert::defaultCertificateVerifier>();
    verifier->setX509RootCAs(TrustedCertificates::read(options.trustedCertificates.isEmpty()
                                                           ? TrustedCertificates::systemBundle
                                                           : options.trustedCertificates));
    service.setCertificateVerifier(verifier);
}

MailError ServiceHooks::classify(const std::exception& error, bool connecting) const {
    const QString reply = state_->lastReply;
    const QString what = QString::fromLocal8Bit(error.what());
    if (dynamic_cast<const vmime::exceptions::authentication_error*>(&error) ||
        dynamic_cast<const vmime::exceptions::authentication_exception*>(&error))
        return {MailError::Kind::LoginRefused, reply.isEmpty() ? what : reply};
    if (dynamic_cast<const vmime::exceptions::not_connected*>(&error) ||
        dynamic_cast<const vmime::exceptions::socket_not_connected_exception*>(&error))
        return {MailError::Kind::NotConnected, QStringLiteral("Not connected.")};
    if (connecting || dynamic_cast<const vmime::exceptions::socket_exception*>(&error) ||
        dynamic_cast<const vmime::exceptions::operation_timed_out*>(&error))
        return {MailError::Kind::ConnectionFailed, what};
    return {MailError::Kind::Refused, reply.isEmpty() ? what : reply};
}

} // namespace torvek::mail
