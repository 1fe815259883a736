/*
 * Checks a receipt line and completes it before the post. The warehouse check comes first, then
 * the locked stock reading, and the rest runs inside thenRelease() so that a refusal can free the
 * lock. The name steps stand last, once the codes they are given have passed.
 */
#include "PrihodRules.h"

#include "CatalogueNames.h"
#include "DocumentChecks.h"
#include "RowChecks.h"
#include "StockCheck.h"

namespace torvek::data {

void PrihodRules::beforePost(dataset::Dataset& row) const {
    const RowChecks checks(context_, row);
    DocumentChecks::ownWarehouse(
        checks, QStringLiteral("POLUCH"),
        QStringLiteral("Вы не можете модифицировать приход, не относящийся к Вашему складу."));
    // POLUCH is the warehouse whose stock a receipt changes. The amount is not requested, as only
    // quantity and unit are used below.
    const StockBalance stock = StockCheck::read(checks, QStringLiteral("CHECK_VALIDATE_PRIHOD"),
                                                QStringLiteral("POLUCH"), false);
    StockCheck::thenRelease(checks, [&] {
        StockCheck::askIfNegative(checks, stock);
        DocumentChecks::periodAndPart(checks);
        DocumentChecks::corrAccount(checks);
        DocumentChecks::documentNumber(checks);
        DocumentChecks::documentDate(checks);
        DocumentChecks::recipient(checks);
        checks.code(QStringLiteral("POST"), 6,
                    QStringLiteral("Код поставщика не может быть пустым"),
                    QStringLiteral("Код поставщика должен быть "));
        // Two blank codes would also compare equal, but the checks above have already refused
        // those with a message of their own.
        checks.differ(QStringLiteral("POLUCH"), QStringLiteral("POST"),
                      QStringLiteral("Получатель и поставщик - одно лицо"));
        DocumentChecks::material(checks);
        checks.nonZero(QStringLiteral("KOL_VO"),
                       QStringLiteral("Кол-во материала не может быть равным нулю"));
        checks.nonZero(QStringLiteral("SUMMA"), QStringLiteral("Сумма не может быть равной нулю"));
        // Needs the KOL_VO check above, because the amount is divided by that quantity.
        DocumentChecks::priceFromAmount(checks);
        CatalogueNames::counterparty(checks, QStringLiteral("NAIM_POLUCH"),
                                     QStringLiteral("POLUCH"));
        CatalogueNames::counterparty(checks, QStringLiteral("NAIM_POST"), QStringLiteral("POST"));
        CatalogueNames::material(checks);
    });
}

} // namespace torvek::data
