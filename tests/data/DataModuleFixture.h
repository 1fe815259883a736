#pragma once

#include "RecordingView.h"

#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "data/TdmMain.h"

#include <QDate>
#include <QVariantList>

#include <memory>

namespace torvek::test {

// One embedded database for a test suite and, for each test, a data module
// connected to it and opened for March 2001 (part 0) as the session after
// start-up, over a small warehouse:
//   counterparties 000001 and 000002 (warehouses), 000100 (supplier),
//   000200 (accountable person), 000300 (recipient);
//   materials 10010001 "Кабель медный" (unit ШТ) and 10010002 "Болт М8" (КГ);
//   warehouse 000001 holds 10 units of 10010001 worth 150.00.
class DataModuleFixture {
public:
    static const QDate periodStart;
    static const QDate periodEnd;

    DataModuleFixture();
    ~DataModuleFixture();

    // Puts the seed rows back, resets the session and the messages and opens
    // a fresh data module (not yet connected with start = false).
    void reset(bool start = true);
    // Connects as `user` and opens the session's datasets.
    void start(const QString& user = QStringLiteral("SYSDBA"));

    data::TdmMain& dm() { return *dm_; }
    ScriptedMessages& messages() { return *messages_; }
    RecordingView& view() { return view_; }
    TestDatabase& database() { return *database_; }

    // Statements and reads on the data module's own transaction; exec commits.
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    int count(const QString& table);

    // Moves the warehouse list to a warehouse.
    void selectWarehouse(const QString& sklad);

private:
    void seed();

    std::unique_ptr<TestDatabase> database_;
    // Fresh for each test, so that no answer is left over from the last one.
    std::unique_ptr<ScriptedMessages> messages_;
    RecordingView view_;
    std::unique_ptr<data::TdmMain> dm_;
};

} // namespace torvek::test
