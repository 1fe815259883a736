/*
 * Looks up a catalogue name by the code in a row and writes it into the row's name field. Both
 * public methods only choose the fields and the query; fill does the work.
 */
#include "CatalogueNames.h"

#include "RowChecks.h"
#include "RuleContext.h"

#include "data/StoredProc.h"

namespace torvek::data {

void CatalogueNames::counterparty(const RowChecks& checks, const QString& nameField,
                                  const QString& codeField) {
    fill(checks, nameField, QStringLiteral("SELECT NAIM FROM KART_POST WHERE SKLAD = ?"),
         codeField);
}

void CatalogueNames::material(const RowChecks& checks) {
    fill(checks, QStringLiteral("NAIM_MAT"),
         QStringLiteral("SELECT NAIM FROM KART_MAT WHERE KOD_MAT = ?"), QStringLiteral("KOD_MAT"));
}

void CatalogueNames::fill(const RowChecks& checks, const QString& nameField, const QString& sql,
                          const QString& codeField) {
    // A name already present is kept, even if the code has changed since.
    if (!checks.text(nameField).isEmpty())
        return;
    const ProcRow found = checks.context().storedProc().query(sql, {checks.text(codeField)});
    // An unknown code leaves the name empty and raises no complaint here.
    if (!found.isEmpty())
        checks.set(nameField, found.text(u"NAIM").trimmed());
}

} // namespace torvek::data
