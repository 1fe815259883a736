/*
 * Holds three constant descriptions that a single deletion routine can work from, so the variants
 * differ in data and not in control flow. Each accessor hands out a reference to its own static
 * object, and the pane is picked by a function that takes the data module at call time.
 */
#include "PeriodDeletion.h"

#include "data/TdmMain.h"

namespace torvek::data {

const PeriodDeletion& PeriodDeletion::balances() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const PeriodDeletion deletion{
        QStringLiteral("DEL_OSTATKY"),
        QStringLiteral("Подтвердите удаление остатков за текущий период !"),
        QStringLiteral("Ошибка удаления остатков."),
        [](TdmMain& dm) -> dataset::Dataset& { return dm.quOstatky; }};
    return deletion;
}

const PeriodDeletion& PeriodDeletion::receipts() {
    static const PeriodDeletion deletion{
        QStringLiteral("DEL_PRIHOD"),
        QStringLiteral("Подтвердите удаление прихода за текущий период !"),
        QStringLiteral("Ошибка удаления прихода."),
        [](TdmMain& dm) -> dataset::Dataset& { return dm.quPrihod; }};
    return deletion;
}

const PeriodDeletion& PeriodDeletion::issues() {
    static const PeriodDeletion deletion{
        QStringLiteral("DEL_RASHOD"),
        QStringLiteral("Подтвердите удаление расхода за текущий период !"),
        QStringLiteral("Ошибка удаления расхода."),
        [](TdmMain& dm) -> dataset::Dataset& { return dm.quRashod; }};
    return deletion;
}

} // namespace torvek::data
