#pragma once

#include "support/ScriptedMessages.h"

#include "data/TdmMain.h"

#include <QDate>
#include <QString>

namespace torvek::bench {

// The data module of a workstation kept for one warehouse (single-warehouse
// mode), connected to an existing database and opened for its latest
// period, part 0, as the session is after start-up. Questions are answered
// from the scripted list.
class WarehouseSession {
public:
    WarehouseSession(const QString& database, const QString& warehouse);

    data::TdmMain& dm() { return dm_; }
    test::ScriptedMessages& messages() { return messages_; }
    QDate periodStart() const;
    QDate periodEnd() const;
    QString warehouse() const { return warehouse_; }

    // SelectBases for the session's period.
    void selectBases();
    // Fails when a refusal or a notice was shown since the last check.
    void expectNoRefusal(const char* what);

private:
    test::ScriptedMessages messages_;
    data::TdmMain dm_;
    QString warehouse_;
};

} // namespace torvek::bench
