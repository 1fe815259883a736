/*
 * Turns row values into trimmed display text; the list form calls the single one per column,
 * keeping the columns' order and count.
 */
#include "reports/documents/RowText.h"

#include "reports/engine/CellText.h"

namespace torvek::reports {

QString RowText::of(const Row& row, const QString& column) {
    return text::display(row.value(column)).trimmed();
}

QStringList RowText::of(const Row& row, const QStringList& columns) {
    QStringList texts;
    for (const QString& column : columns)
        texts << of(row, column);
    return texts;
}

} // namespace torvek::reports
