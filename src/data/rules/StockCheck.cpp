/*
 * Works out the stock around the row being posted and looks after the lock that comes with the
 * reading. A rule calls read() first and passes its remaining checks to thenRelease(). On success
 * nothing is committed here, because the lock has to last until the post itself is committed.
 */
#include "StockCheck.h"

#include "RowChecks.h"
#include "RuleContext.h"

#include "data/FixedText.h"
#include "data/Session.h"
#include "data/StoredProc.h"

#include "platform/dataset/Dataset.h"
#include "platform/fb/Error.h"

#include <firebird/Interface.h>

namespace torvek::data {

StockBalance StockCheck::read(const RowChecks& checks, const QString& procedure,
                              const QString& warehouseField, bool withAmount) {
    const Session& session = Session::current();
    const QString material = checks.text(QStringLiteral("KOD_MAT"));
    const QString warehouse = checks.text(warehouseField);
    ProcRow result;
    try {
        result = checks.context().storedProc().call(
            procedure, {session.periodStart, session.periodEnd(), material, warehouse,
                        checks.row().value(QStringLiteral("IDNUM")), session.partCode});
    } catch (const fb::Error& error) {
        // Only a clash with another transaction becomes a refusal the user can act on by trying
        // again; other server errors pass through unchanged.
        if (!isConcurrentChange(error))
            throw;
        checks.refuse(QStringLiteral("Остаток материала %1 на складе %2 сейчас меняет другое "
                                     "рабочее место. Повторите запись.")
                          .arg(material, warehouse));
    }
    StockBalance figures;
    // Balance less issues plus receipts: 10 - 4 + 3 leaves 9.
    figures.quantity = result.number(u"OSTATKY_KOL_VO") - result.number(u"RASHOD_KOL_VO") +
                       result.number(u"PRIHOD_KOL_VO");
    if (withAmount)
        figures.amount = result.number(u"OSTATKY_SUMMA") - result.number(u"RASHOD_SUMMA") +
                         result.number(u"PRIHOD_SUMMA");
    figures.unitName = result.text(u"NAIM_EDM");
    return figures;
}

void StockCheck::askIfNegative(const RowChecks& checks, const StockBalance& figures) {
    // A negative KOL_VO can get here: 5 in stock and -7 entered leaves -2 and raises the question,
    // while exactly 0 passes silently.
    const double left = figures.quantity + checks.number(QStringLiteral("KOL_VO"));
    if (left >= 0)
        return;
    checks.context().askOrRefuse(Messages::Kind::Warning,
                                 QStringLiteral("На складе останется всего ") +
                                     FixedText::format(left, 3) + QLatin1Char(' ') +
                                     figures.unitName.trimmed() + QStringLiteral(". Продолжить?"));
}

void StockCheck::thenRelease(const RowChecks& checks, const std::function<void()>& rest) {
    try {
        rest();
    } catch (...) {
        // Letting a commit error out would replace the exception being handled, so it is only
        // logged.
        try {
            checks.context().commitIfAuto();
        } catch (const fb::Error& error) {
            // The refusal or the first error is what the user needs to see.
            qWarning("Could not release the stock lock: %s", error.what());
        }
        // Rethrows what rest() threw, so the caller still sees the refusal or error itself.
        throw;
    }
}

// Firebird reports such a clash under different codes, depending on whether the transaction
// waited, ran out of time or met a deadlock.
bool StockCheck::isConcurrentChange(const fb::Error& error) {
    return error.hasEngineCode(isc_lock_conflict) || error.hasEngineCode(isc_lock_timeout) ||
           error.hasEngineCode(isc_deadlock) || error.hasEngineCode(isc_update_conflict);
}

} // namespace torvek::data
