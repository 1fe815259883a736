/*
 * Runs the server procedure named by the spec and acts on its answer. Refusals leave by exception,
 * so the delete question is reached only when the server counts no users of the code.
 */
#include "CatalogueRules.h"

#include "RowChecks.h"
#include "RuleContext.h"

#include "data/StoredProc.h"

#include "platform/dataset/Dataset.h"

namespace torvek::data {

void CatalogueRules::beforePost(dataset::Dataset& row) const {
    const RowChecks checks(context_, row);
    const ProcRow existing = context_.storedProc().call(
        spec_.existProcedure, {row.value(QStringLiteral("IDNUM")),
                               checks.text(QStringLiteral("NAIM")), checks.text(spec_.codeField)});
    // The answer refuses nothing by itself; the spec's checks have to look at it.
    spec_.checks(checks, existing);
}

void CatalogueRules::beforeDelete(dataset::Dataset& row) const {
    const ProcRow users = context_.storedProc().call(
        spec_.guardProcedure, {row.value(spec_.codeField).toString().trimmed()});
    if (users.integer(u"NUM_KOD") > 0)
        context_.refuse(spec_.guardMessage);
    context_.confirmDelete();
}

} // namespace torvek::data
