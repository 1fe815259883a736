/*
 * Runs GET_DV_MAT with five bound values and collects its rows into a plain structure that no
 * longer needs the transaction.
 */
#include "MaterialMovements.h"

#include "platform/fb/Statement.h"

namespace torvek::documents {

MaterialMovements MaterialMovements::read(fb::Transaction& transaction, const Request& request) {
    // Rows are later matched to titles by position, so the order matters. IDNUM takes column 0,
    // which is why the figures are read from 1 and 2.
    fb::Statement query(transaction,
                        QStringLiteral("SELECT IDNUM, KOL_VO, SUMMA, NAIM_MAT "
                                       "FROM GET_DV_MAT(?, ?, ?, ?, ?) ORDER BY IDNUM"));
    query.setValue(0, request.periodStart);
    query.setValue(1, request.periodEnd);
    query.setValue(2, request.warehouse);
    query.setValue(3, request.material);
    query.setValue(4, request.part);
    query.execute();
    MaterialMovements movements;
    while (query.fetch()) {
        // With no rows at all, both the name and the list stay empty.
        if (movements.rows.isEmpty())
            movements.materialName = query.asString(3);
        movements.rows.append({query.asDouble(1), query.asDouble(2)});
    }
    return movements;
}

} // namespace torvek::documents
