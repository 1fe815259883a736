/*
 * Looks up the names a statement prints, each by its code, with a separate query per name in the
 * caller's transaction. They share one helper, so an absent record and a null name both come out
 * as an empty string.
 */
#include "reports/documents/StatementSubject.h"

#include "platform/fb/Statement.h"
#include "reports/documents/DocumentInputs.h"

namespace torvek::reports {

namespace {

QString firstText(fb::Transaction& transaction, const QString& sql, const QVariant& key) {
    fb::Statement statement(transaction, sql);
    statement.setValue(0, key);
    statement.execute();
    // The fetch has to come first: when it finds no row, the short circuit keeps the column from
    // being read.
    const QString text =
        statement.fetch() && !statement.isNull(0) ? statement.asString(0) : QString();
    statement.close();
    return text;
}

} // namespace

StatementSubject StatementSubject::read(fb::Transaction& transaction,
                                        const DocumentInputs& inputs) {
    // The struct is filled by position, in the order its fields are declared. An empty material
    // group skips its query altogether.
    return {firstText(transaction,
                      QStringLiteral("SELECT FIRST 1 NAIM FROM KART_POST WHERE SKLAD = ?"),
                      inputs.warehouse),
            firstText(transaction,
                      QStringLiteral("SELECT FIRST 1 NAIM_PART FROM KART_PART WHERE KOD_PART = ? "
                                     "ORDER BY IDNUM"),
                      inputs.partCode),
            inputs.materialGroup.isEmpty()
                ? QString()
                : firstText(transaction,
                            QStringLiteral("SELECT FIRST 1 NAIM FROM KART_GROUP WHERE NRG = ? "
                                           "ORDER BY IDNUM"),
                            inputs.materialGroup)};
}

} // namespace torvek::reports
