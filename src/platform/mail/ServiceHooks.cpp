#include "platform/mail/ServiceHooks.h"

#include <QElapsedTimer>
#include <QFile>

namespace torvek::mail {

namespace {

using vmime::make_shared;
using vmime::shared_ptr;

// SMTP replies start with a three-digit code, POP3 replies with +OK or -ERR;
// everything else (message lines, SASL challenges) is no reply.
bool replyText(const QString& line, QString& text) {
    if (line.size() >= 3 && line[0].isDigit() && line[1].isDigit() && line[2].isDigit() &&
        (line.size() == 3 || line[3] == u' ' || line[3] == u'-')) {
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

class ReplyTracer : public vmime::net::tracer {
public:
    explicit ReplyTracer(shared_ptr<ServiceHooks::State> state) : state_(std::move(state)) {}

    void traceSend(const vmime::string& line) override {
        const QString command = QString::fromStdString(line).section(u' ', 0, 0).toUpper();
        if (command == QLatin1String("EHLO") || command == QLatin1String("CAPA"))
            state_->capabilities.clear();
        listing_ = command == QLatin1String("EHLO") || command == QLatin1String("CAPA");
    }

    void traceReceive(const vmime::string& line) override {
        const QString received = QString::fromStdString(line).trimmed();
        QString text;
        if (replyText(received, text)) {
            state_->lastReply = text;
            state_->greeted = true;
            if (listing_ && received.size() > 3 && received[3] == u'-')
                state_->capabilities.append(text.toUpper());
        } else if (listing_ && received != QLatin1String(".")) {
            state_->capabilities.append(received.toUpper()); // a CAPA line
        }
    }

private:
    shared_ptr<ServiceHooks::State> state_;
    bool listing_ = false;
};

class ReplyTracerFactory : public vmime::net::tracerFactory {
public:
    explicit ReplyTracerFactory(shared_ptr<ServiceHooks::State> state) : state_(std::move(state)) {}
    shared_ptr<vmime::net::tracer> create(shared_ptr<vmime::net::service>, const int) override {
        return make_shared<ReplyTracer>(state_);
    }

private:
    shared_ptr<ServiceHooks::State> state_;
};

class IdleTimeout : public vmime::net::timeoutHandler {
public:
    explicit IdleTimeout(shared_ptr<ServiceHooks::State> state) : state_(std::move(state)) {
        clock_.start();
    }
    bool isTimeOut() override {
        state_->observer->idle();
        return clock_.elapsed() >= state_->timeoutMs;
    }
    void resetTimeOut() override { clock_.restart(); }
    bool handleTimeOut() override { return false; }

private:
    shared_ptr<ServiceHooks::State> state_;
    QElapsedTimer clock_;
};

class IdleTimeoutFactory : public vmime::net::timeoutHandlerFactory {
public:
    explicit IdleTimeoutFactory(shared_ptr<ServiceHooks::State> state) : state_(std::move(state)) {}
    shared_ptr<vmime::net::timeoutHandler> create() override {
        return make_shared<IdleTimeout>(state_);
    }

private:
    shared_ptr<ServiceHooks::State> state_;
};

std::vector<shared_ptr<vmime::security::cert::X509Certificate>>
readCertificates(const QString& path) {
    std::vector<shared_ptr<vmime::security::cert::X509Certificate>> result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray pem = file.readAll();
    static const QByteArray begin("-----BEGIN CERTIFICATE-----");
    static const QByteArray end("-----END CERTIFICATE-----");
    for (qsizetype from = pem.indexOf(begin); from >= 0; from = pem.indexOf(begin, from)) {
        const qsizetype to = pem.indexOf(end, from);
        if (to < 0)
            break;
        const QByteArray one = pem.mid(from, to + end.size() - from);
        if (auto certificate = vmime::security::cert::X509Certificate::import(
                reinterpret_cast<const vmime::byte_t*>(one.constData()),
                static_cast<size_t>(one.size())))
            result.push_back(certificate);
        from = to;
    }
    return result;
}

} // namespace

ServiceHooks::ServiceHooks() : state_(make_shared<State>()) {}

void ServiceHooks::install(vmime::net::service& service, const ServerOptions& options) {
    state_->timeoutMs = options.timeoutMs;
    service.setTracerFactory(make_shared<ReplyTracerFactory>(state_));
    service.setTimeoutHandlerFactory(make_shared<IdleTimeoutFactory>(state_));
    auto verifier = make_shared<vmime::security::cert::defaultCertificateVerifier>();
    verifier->setX509RootCAs(readCertificates(
        options.trustedCertificates.isEmpty() ? QStringLiteral("/etc/ssl/certs/ca-certificates.crt")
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
