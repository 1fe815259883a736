/*
 * Builds the server procedure's name from the family (MAT gives GET_FIELD_MAT_INS) and copies its
 * answer into the row.
 */
#include "RowStamps.h"

#include "StoredProc.h"

#include "platform/dataset/Dataset.h"

namespace torvek::data {

void RowStamps::proposeKey(dataset::Dataset& row, const QString& family) const {
    const ProcRow key = storedProc_.call(QStringLiteral("GET_FIELD_%1_INS").arg(family));
    // When the call returns no row, integer() reads 0 and the proposed key is 1.
    row.setValue(u"IDNUM", key.integer(u"IdNum") + 1);
}

void RowStamps::refreshAudit(dataset::Dataset& row, const QString& family) const {
    const ProcRow stamp =
        storedProc_.call(QStringLiteral("GET_FIELD_%1_UPD").arg(family), {row.value(u"IDNUM")});
    row.setCachedValue(u"IDUSER", stamp.value(u"IDUSER"));
    row.setCachedValue(u"DATE_M", stamp.value(u"DATE_M"));
}

} // namespace torvek::data
