/*
 * Runs the month-end stored procedures and turns their STATUS value into a message. The long calls
 * go through busyStatus, which commits inside the busy wrapper; the three period deletions share
 * deletePeriodRows, driven by a PeriodDeletion. Period dates come from the current Session, which
 * the month change moves before the datasets are opened again.
 */
#include "PeriodOperations.h"

#include "NextPeriod.h"
#include "PeriodDeletion.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/dataset/DisabledControls.h"

#include <QVariantList>

namespace torvek::data {

namespace {

const QString status = QStringLiteral("STATUS");
const QString deletionDone = QStringLiteral("Операция удаления завершена.");

} // namespace

PeriodOperations::PeriodOperations(TdmMain& dm, WhileBusy whileBusy)
    : dm_(dm), messages_(dm.messages()), whileBusy_(std::move(whileBusy)) {
    // Without a wrapper the call simply runs directly, so busyStatus can invoke whileBusy_
    // unconditionally.
    if (!whileBusy_)
        whileBusy_ = [](const std::function<void()>& call) { call(); };
}

int PeriodOperations::busyStatus(const char* procedure, const QVariantList& inputs) {
    int result = 0;
    // The lambda writes to a local by reference, so a wrapper must run it before returning. If it
    // never ran, the result would stay 0, which the callers take as success. The commit happens
    // before the status is judged, also for -1.
    whileBusy_([&] {
        result = static_cast<int>(
            dm_.quStoredProc.call(QString::fromLatin1(procedure), inputs).integer(status));
        dm_.commitRetaining();
    });
    return result;
}

void PeriodOperations::reopen(dataset::Dataset& dataset) {
    // Lives until the end of the function, so it spans both the close and the open.
    const dataset::DisabledControls disabled(dataset);
    dataset.close();
    dataset.open();
}

void PeriodOperations::EndMonthClick() {
    if (!messages_.confirm(QStringLiteral("Подтвердите переход на следующий отчетный период")))
        return;
    Session& session = Session::current();
    // Computed before the server is called: a start day the next month lacks throws here, with
    // nothing changed yet.
    const NextPeriod next = NextPeriod::after(session.periodStart);
    const int result = busyStatus("END_OF_MONTH",
                                  {session.periodStart, session.periodEnd(), next.start, next.end});
    if (result == -1) {
        messages_.error(
            QStringLiteral("Данные в следующем отчетном периоде уже имеются. Переход невозможен"));
        return;
    }
    messages_.information(QStringLiteral("Операция перехода завершена."));
    // Reached for any status but -1. The closed period's dates were already passed to the
    // procedure, so the session can move on.
    session.periodStart = next.start;
    dm_.SelectBases(next.start, next.end);
}

void PeriodOperations::DelNullOstClick() {
    dm_.quStoredProc.call(QStringLiteral("DEL_NULL_OSTATKY"));
    messages_.information(deletionDone);
    dm_.commitRetaining();
}

void PeriodOperations::DelOstClick() {
    deletePeriodRows(PeriodDeletion::balances());
}

void PeriodOperations::DelPrihClick() {
    deletePeriodRows(PeriodDeletion::receipts());
}

void PeriodOperations::DelRashClick() {
    deletePeriodRows(PeriodDeletion::issues());
}

void PeriodOperations::deletePeriodRows(const PeriodDeletion& deletion) {
    if (!messages_.confirm(deletion.question))
        return;
    const Session& session = Session::current();
    const QString warehouse = dm_.currentWarehouse();
    // The current warehouse narrows the deletion; an empty code is sent as a null parameter, not
    // as an empty string.
    const qint64 result =
        dm_.quStoredProc
            .call(deletion.procedure, {session.periodStart, session.periodEnd(),
                                       warehouse.isEmpty() ? QVariant() : QVariant(warehouse)})
            .integer(status);
    dm_.commitRetaining();
    if (result == 1)
        messages_.information(deletionDone);
    else
        messages_.error(deletion.errorText);
    // The pane is read again after a reported failure too; an exception from the call or the
    // commit skips this.
    reopen(deletion.pane(dm_));
}

void PeriodOperations::mnuMatToZabClick() {
    if (!messages_.confirm(QStringLiteral("Подтвердите экспорт данных в забалансовый 30-й счет")))
        return;
    const Session& session = Session::current();
    const int written = busyStatus("EXP_ZAB_CHET", {session.periodStart, session.periodEnd(), 1});
    // Here the status doubles as a row count: -1 means failure, while 0 or more is shown as the
    // number of records.
    if (written == -1) {
        messages_.error(QStringLiteral("Ошибка при экспорте. "));
        return;
    }
    messages_.information(QStringLiteral("На забалансовый 30-й счет импортировано ") +
                          QString::number(written) + QStringLiteral(" записей."));
    reopen(dm_.quPrihod);
}

} // namespace torvek::data
