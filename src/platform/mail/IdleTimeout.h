#pragma once

#include "platform/mail/ServiceState.h"

#include <QElapsedTimer>

#include <vmime/vmime.hpp>

namespace torvek::mail {

// vmime asks it, while a socket waits, whether to give up; each question
// first lets the observer do its idle work (a window repaints).
class IdleTimeout : public vmime::net::timeoutHandler {
public:
    class Factory : public vmime::net::timeoutHandlerFactory {
    public:
        explicit Factory(vmime::shared_ptr<ServiceState> state) : state_(std::move(state)) {}
        vmime::shared_ptr<vmime::net::timeoutHandler> create() override {
            return vmime::make_shared<IdleTimeout>(state_);
        }

    private:
        vmime::shared_ptr<ServiceState> state_;
    };

    explicit IdleTimeout(vmime::shared_ptr<ServiceState> state) : state_(std::move(state)) {
        clock_.start();
    }

    bool isTimeOut() override {
        state_->observer->idle();
        return clock_.elapsed() >= state_->timeoutMs;
    }
    void resetTimeOut() override { clock_.restart(); }
    bool handleTimeOut() override { return false; }

private:
    vmime::shared_ptr<ServiceState> state_;
    QElapsedTimer clock_;
};

} // namespace torvek::mail
