#pragma once

#include <firebird/Interface.h>

namespace torvek::fb {

// The process-wide entry points of the Firebird client library.
class Client {
public:
    static Firebird::IMaster* master();
    static Firebird::IProvider* provider();
    static Firebird::IUtil* util();
};

// A status for one call at a time: pass it to an OO-API call, then `check()`
// throws fb::Error when that call failed and leaves the status clean again.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &wrapper_; }
    Firebird::CheckStatusWrapper* get() { return &wrapper_; }
    void check();
    bool failed() const;
    void clear() { wrapper_.init(); }

private:
    Firebird::IStatus* status_;
    Firebird::CheckStatusWrapper wrapper_;
};

} // namespace torvek::fb
