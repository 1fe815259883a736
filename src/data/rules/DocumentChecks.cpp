/*
 * Works on the row through the caller's RowChecks, so a failed check throws out of the whole rule,
 * and a value set here is what later steps read back. The warehouse, period and part come from the
 * current Session; nothing is kept between calls.
 */
#include "DocumentChecks.h"

#include "RowChecks.h"

#include "data/Session.h"

namespace torvek::data {

void DocumentChecks::ownWarehouse(const RowChecks& checks, const QString& field,
                                  const QString& message) {
    const Session& session = Session::current();
    // Both sides are trimmed, because text() strips blanks and a padded session code would
    // otherwise differ from an equal one.
    if (session.singleWarehouse() && checks.text(field) != session.ownWarehouse.trimmed())
        checks.refuse(message);
}

void DocumentChecks::periodAndPart(const RowChecks& checks) {
    const Session& session = Session::current();
    checks.set(QStringLiteral("OT_PERIOD"), session.periodStart);
    checks.set(QStringLiteral("KOD_PART"), session.partCode);
}

void DocumentChecks::corrAccount(const RowChecks& checks) {
    // Tested as a number, so a null account is refused like a 0.
    checks.nonZero(QStringLiteral("COR_CH"), QStringLiteral("Корр. счет не может быть пустым"));
}

void DocumentChecks::documentNumber(const RowChecks& checks) {
    checks.filled(QStringLiteral("NUM_DOK"),
                  QStringLiteral("Номер документа не может быть пустым"));
}

void DocumentChecks::documentDate(const RowChecks& checks) {
    checks.present(QStringLiteral("DATE_DOK"),
                   QStringLiteral("Дата документа должна быть введена"));
}

void DocumentChecks::recipient(const RowChecks& checks) {
    checks.code(QStringLiteral("POLUCH"), 6, QStringLiteral("Код получателя не может быть пустым"),
                QStringLiteral("Код получателя должен быть "));
}

void DocumentChecks::material(const RowChecks& checks) {
    checks.code(QStringLiteral("KOD_MAT"), 8, QStringLiteral("Код материала не может быть пустым"),
                QStringLiteral("Код материала должен быть "));
}

// Call it only after KOL_VO has passed its non-zero check, as it is the divisor. An amount of 150
// for 4 units gives 37.5; the quotient is stored unrounded.
void DocumentChecks::priceFromAmount(const RowChecks& checks) {
    checks.set(QStringLiteral("CENA"),
               checks.number(QStringLiteral("SUMMA")) / checks.number(QStringLiteral("KOL_VO")));
}

} // namespace torvek::data
