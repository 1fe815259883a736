/*
 * Returns closures that keep their own copies of the column and mask and ask for the total only
 * when the cell is rendered, as no totals exist during layout.
 */
#include "reports/documents/ColumnSum.h"

#include "reports/engine/conventions/NumberFormat.h"

namespace torvek::reports {

CellText ColumnSum::group(const QString& column, const QString& mask) {
    return [column, mask](const RenderContext& context) {
        return NumberFormat::format(context.groupTotals().sum(column), mask);
    };
}

CellText ColumnSum::running(const QString& column, const QString& mask) {
    return [column, mask](const RenderContext& context) {
        return NumberFormat::format(context.runningTotals().sum(column), mask);
    };
}

} // namespace torvek::reports
