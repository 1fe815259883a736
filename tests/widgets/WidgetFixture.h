#pragma once

#include "support/TestDatabase.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Transaction.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace torvek::test {

// A fresh embedded database with three small tables for the widget kit:
// receipts (PRIHOD) with Cyrillic names, units (KART_EDM) to look up, and
// counterparties (KART_POST) whose names hold quotes, "%", "_" and "\".
//
// Receipts of warehouse 000001 in March 2001 (the dataset's rows, by IDNUM):
//   1 П-1  05.03.2001 10010001 "Кабель медный"  12.5   unit 796
//   2 П-2  06.03.2001 10010002 "Болт М8"        112    unit 166
//   3 П-3  07.03.2001 10010003 "Гайка"          0.125  unit 796
//   4 П-4  08.03.2001 10010004 "Анкер"          7      no unit
// and outside it: 5 (April), 6 (warehouse 000002, quantity 12).
class WidgetFixture {
public:
    WidgetFixture();
    ~WidgetFixture();

    // Rolls back what a test left and puts the rows back, committed.
    void reset();

    fb::Transaction& transaction() { return *transaction_; }

    // The receipts of warehouse 000001 in March 2001, ordered by IDNUM, with
    // insert, update and delete statements; not yet open.
    std::unique_ptr<dataset::Dataset> makeReceipts();
    // The same rows without modify statements.
    std::unique_ptr<dataset::Dataset> makeReadOnlyReceipts();
    // The units, ordered by KOD; read only, not yet open.
    std::unique_ptr<dataset::Dataset> makeUnits();

    QVariant scalar(const QString& sql, const QVariantList& params = {});
    void exec(const QString& sql, const QVariantList& params = {});

private:
    std::unique_ptr<TestDatabase> database_;
    fb::Attachment attachment_;
    std::unique_ptr<fb::Transaction> transaction_;
};

} // namespace torvek::test
