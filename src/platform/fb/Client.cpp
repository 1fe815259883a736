/*
 * Fetches the Firebird client's master, provider and utility interfaces once per process and turns
 * a failed call's status into a thrown fb::Error.
 */
#include "Client.h"

#include "Error.h"

namespace torvek::fb {

Firebird::IMaster* Client::master() {
    static Firebird::IMaster* instance = Firebird::fb_get_master_interface();
    return instance;
}

Firebird::IProvider* Client::provider() {
    static Firebird::IProvider* instance = master()->getDispatcher();
    return instance;
}

Firebird::IUtil* Client::util() {
    static Firebird::IUtil* instance = master()->getUtilInterface();
    return instance;
}

Status::Status() : status_(Client::master()->getStatus()), wrapper_(status_) {}

Status::~Status() {
    status_->dispose();
}

bool Status::failed() const {
    return wrapper_.getState() & Firebird::IStatus::STATE_ERRORS;
}

void Status::check() {
    if (failed()) {
        // The error is built first because init() wipes the vector it is read from.
        Error error = Error::fromStatus(&wrapper_);
        wrapper_.init();
        throw error;
    }
}

} // namespace torvek::fb
