/*
 * Puts a session for one warehouse into data::Session::current(), connects the data module and
 * takes the newest balance date as the period. The period is held in that session and not in the
 * object, so the accessors and selectBases() read it from there on each call.
 */
#include "WarehouseSession.h"

#include "Rows.h"

#include "data/Session.h"

#include <stdexcept>

namespace torvek::bench {

WarehouseSession::WarehouseSession(const QString& database, const QString& warehouse)
    : dm_(messages_), warehouse_(warehouse) {
    data::Session& session = data::Session::current();
    session = data::Session{};
    session.resetSwitches();
    session.databaseName = database;
    session.user = QStringLiteral("SYSDBA");
    session.ownWarehouse = warehouse;
    session.oneAllSklad = QStringLiteral("1");
    session.partCode = 0;
    dm_.Connect({database, session.user, QString(), QString()});
    // MAX without GROUP BY yields one row even for an empty table, so front() has something to
    // read. Its value is then NULL, toDate() gives an invalid date, and the check below throws.
    const std::vector<QVariantList> latest =
        selectRows(dm_.Trans, QStringLiteral("SELECT MAX(OT_PERIOD) FROM OSTATKY"));
    session.periodStart = latest.front().front().toDate();
    if (!session.periodStart.isValid())
        throw std::runtime_error("the database holds no balances");
}

QDate WarehouseSession::periodStart() const {
    return data::Session::current().periodStart;
}

QDate WarehouseSession::periodEnd() const {
    return data::Session::current().periodEnd();
}

void WarehouseSession::selectBases() {
    dm_.SelectBases(periodStart(), periodEnd());
}

void WarehouseSession::expectNoRefusal(const char* what) {
    for (const test::ScriptedMessages::Shown& shown : messages_.shown())
        if (!shown.question)
            throw std::runtime_error(
                qPrintable(QStringLiteral("%1: \"%2\"").arg(QLatin1String(what), shown.text)));
    messages_.clear();
}

} // namespace torvek::bench
