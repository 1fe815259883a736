/*
 * Looks up the values of a fetched row by a linear, case-blind search of the column names.
 */
#include "ProcRow.h"

#include "platform/fb/Error.h"

namespace torvek::data {

ProcRow::ProcRow(QString source, QStringList columns, QVariantList values)
    : source_(std::move(source)), columns_(std::move(columns)), values_(std::move(values)) {}

qsizetype ProcRow::indexOf(QStringView column) const {
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ProcRow::value(QStringView column) const {
    const qsizetype index = indexOf(column);
    if (index < 0)
        throw fb::Error::client(
            QStringLiteral("%1 не возвращает столбец %2").arg(source_, column.toString()));
    // QVariantList::value() gives an invalid QVariant past the end, so a known column of an empty
    // row reads as null instead of failing.
    return values_.value(index);
}

} // namespace torvek::data
