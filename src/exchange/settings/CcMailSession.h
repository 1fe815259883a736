#pragma once

#include <QString>

namespace torvek::exchange {

// The cc:Mail post-office session as the mail dialog opens and closes it.
// The default has no post office and never opens.
class CcMailSession {
public:
    virtual ~CcMailSession() = default;

    // Opens a user session; false when it did not open (the session has
    // reported its own errors by then).
    virtual bool open(const QString& /*postOfficePath*/, const QString& /*loginName*/,
                      const QString& /*password*/) {
        return false;
    }
    virtual void close() {}
    virtual bool isOpen() const { return false; }

    static CcMailSession& none();
};

} // namespace torvek::exchange
