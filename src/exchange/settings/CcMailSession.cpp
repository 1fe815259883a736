/*
 * Supplies one shared default session, built at the first call.
 */
#include "exchange/settings/CcMailSession.h"

namespace torvek::exchange {

CcMailSession& CcMailSession::none() {
    static CcMailSession absent;
    return absent;
}

} // namespace torvek::exchange
