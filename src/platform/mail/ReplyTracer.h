#pragma once

#include "platform/mail/ServiceState.h"

#include <vmime/vmime.hpp>

namespace torvek::mail {

// Watches the lines a vmime service exchanges with its server and keeps the
// last reply's text and the capabilities the server announces.
class ReplyTracer : public vmime::net::tracer {
public:
    class Factory : public vmime::net::tracerFactory {
    public:
        explicit Factory(vmime::shared_ptr<ServiceState> state) : state_(std::move(state)) {}
        vmime::shared_ptr<vmime::net::tracer> create(vmime::shared_ptr<vmime::net::service>,
                                                     const int) override {
            return vmime::make_shared<ReplyTracer>(state_);
        }

    private:
        vmime::shared_ptr<ServiceState> state_;
    };

    explicit ReplyTracer(vmime::shared_ptr<ServiceState> state) : state_(std::move(state)) {}

    void traceSend(const vmime::string& line) override;
    void traceReceive(const vmime::string& line) override;

    // The text of an SMTP reply (after its three-digit code) or a POP3 reply
    // (after +OK or -ERR); false for any other line.
    static bool replyText(const QString& line, QString& text);

private:
    vmime::shared_ptr<ServiceState> state_;
    bool listing_ = false; // the lines now arriving answer EHLO or CAPA
};

} // namespace torvek::mail
