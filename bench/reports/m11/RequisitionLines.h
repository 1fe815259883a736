#pragma once

#include "reports/engine/Row.h"

#include <QList>
#include <QStringList>

namespace torvek::bench {

// The lines of a long requisition-waybill as GET_TREB_NAKLADN returns them,
// each name short enough for one printed line, and the eleven texts a line
// prints in its columns.
struct RequisitionLines {
    static reports::RowList rows(int count);
    static QStringList texts(const reports::Row& row, int number);
    // The form's column widths in millimetres, landscape A4.
    static QList<qreal> columnWidths();
    static bool alignsRight(int column);
};

} // namespace torvek::bench
