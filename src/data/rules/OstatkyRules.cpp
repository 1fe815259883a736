/*
 * Decides whether a balance row may be posted and fills in its derived fields. The warehouse and
 * duplicate checks come before the stock reading, so their refusals leave before that reading
 * takes its lock. Everything after the reading runs inside thenRelease(), which can give the lock
 * back when a check refuses.
 */
#include "OstatkyRules.h"

#include "DocumentChecks.h"
#include "RowChecks.h"
#include "RuleContext.h"
#include "StockCheck.h"

#include "data/Session.h"
#include "data/StoredProc.h"

#include "platform/dataset/Dataset.h"

namespace torvek::data {

void OstatkyRules::beforePost(dataset::Dataset& row) const {
    const RowChecks checks(context_, row);
    DocumentChecks::ownWarehouse(
        checks, QStringLiteral("SKLAD"),
        QStringLiteral("Вы не можете модифицировать остатки, не относящиеся к Вашему складу."));

    const Session& session = Session::current();
    const ProcRow existing = context_.storedProc().call(
        QStringLiteral("CHECK_OSTATKY_EXIST"),
        {session.periodStart, session.periodEnd(), row.value(QStringLiteral("IDNUM")),
         checks.text(QStringLiteral("KOD_MAT")), checks.text(QStringLiteral("SKLAD")),
         session.partCode});
    if (existing.integer(u"NUM_KOD") > 0)
        checks.refuse(QStringLiteral("Такой материал уже содержится в остатка"));

    const StockBalance stock = StockCheck::read(checks, QStringLiteral("CHECK_VALIDATE_OSTATKY"),
                                                QStringLiteral("SKLAD"), false);
    StockCheck::thenRelease(checks, [&] {
        StockCheck::askIfNegative(checks, stock);
        DocumentChecks::periodAndPart(checks);
        checks.code(QStringLiteral("SKLAD"), 6, QStringLiteral("Код склада не может быть пустым"),
                    QStringLiteral("Код склада должен быть "));
        DocumentChecks::material(checks);
        checks.nonZero(QStringLiteral("KOL_VO"),
                       QStringLiteral("Количество материала не может быть равным нулю"));
        // Takes the first four characters of the trimmed code, so 10050012 gives 1005. material()
        // has already refused codes shorter than eight.
        checks.set(QStringLiteral("BLS"), checks.text(QStringLiteral("KOD_MAT")).left(4));
        // Divides by KOL_VO, so it has to stay behind the non-zero check above.
        DocumentChecks::priceFromAmount(checks);
    });
}

} // namespace torvek::data
