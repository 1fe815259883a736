/*
 * Prepares a vmime service before it connects and translates its exceptions afterwards. The
 * factories installed here share one ServiceState with the transport; what the tracer records
 * there supplies the reply texts and the facts for judging a failed connect.
 */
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
    // A file named in the options replaces the system's bundle; the two are not combined.
    verifier->setX509RootCAs(TrustedCertificates::read(options.trustedCertificates.isEmpty()
                                                           ? TrustedCertificates::systemBundle
                                                           : options.trustedCertificates));
    service.setCertificateVerifier(verifier);
    service.setProperty("connection.tls", true);
    service.setProperty("connection.tls.required", options.requireTls);
    service.setProperty("options.sasl", true);
    // When a SASL login fails, vmime may fall back to the protocol's own login.
    service.setProperty("options.sasl.fallback", true);
    service.setProperty("auth.username", options.account.toStdString());
    service.setProperty("auth.password", options.password.toStdString());
}

MailError ServiceHooks::classify(const std::exception& error, bool connecting) const {
    const QString reply = state_->lastReply;
    const QString what = QString::fromLocal8Bit(error.what());
    // Tested first, because with connecting set nearly everything else becomes ConnectionFailed,
    // and a wrong password has to stay LoginRefused. The server's own words are preferred to the
    // exception's.
    if (dynamic_cast<const vmime::exceptions::authentication_error*>(&error) ||
        dynamic_cast<const vmime::exceptions::authentication_exception*>(&error))
        return {MailError::Kind::LoginRefused, reply.isEmpty() ? what : reply};
    if (dynamic_cast<const vmime::exceptions::not_connected*>(&error) ||
        dynamic_cast<const vmime::exceptions::socket_not_connected_exception*>(&error))
        return {MailError::Kind::NotConnected, QStringLiteral("Not connected.")};
    // Uses the exception's text, as the last reply may belong to an earlier command that
    // succeeded.
    if (connecting || dynamic_cast<const vmime::exceptions::socket_exception*>(&error) ||
        dynamic_cast<const vmime::exceptions::operation_timed_out*>(&error))
        return {MailError::Kind::ConnectionFailed, what};
    return {MailError::Kind::Refused, reply.isEmpty() ? what : reply};
}

MailError ServiceHooks::connectFailure(const std::exception& error, const ServerOptions& options,
                                       bool tlsOffered, QLatin1String tlsCommand) const {
    const MailError failure = classify(error, true);
    // TLS is blamed only when the server has answered and its list lacks the command. An
    // unreachable host stays ConnectionFailed, and a refused login stays LoginRefused.
    if (options.requireTls && state_->greeted && !tlsOffered &&
        failure.kind == MailError::Kind::ConnectionFailed)
        return {MailError::Kind::TlsRequired, QStringLiteral("Сервер не предлагает ") + tlsCommand};
    return failure;
}

} // namespace torvek::mail
