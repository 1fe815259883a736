#include "Session.h"

namespace torvek::data {

QDate Session::periodEnd() const {
    return QDate(periodStart.year(), periodStart.month(), periodStart.daysInMonth());
}

bool Session::periodBefore(const QDate& today) const {
    return periodStart.year() < today.year() ||
           (periodStart.year() == today.year() && periodStart.month() < today.month());
}

void Session::resetSwitches() {
    wholeAmountQuestion = true;
    testConnection = false;
    autoCommit = true;
    paneRefiltering = true;
}

Session& Session::current() {
    static Session session;
    return session;
}

} // namespace torvek::data
