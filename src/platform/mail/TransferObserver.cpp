/*
 * Supplies one shared silent observer, created on first use.
 */
#include "platform/mail/TransferObserver.h"

namespace torvek::mail {

TransferObserver& TransferObserver::none() {
    static TransferObserver silent;
    return silent;
}

} // namespace torvek::mail
