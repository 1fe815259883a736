/*
 * Boils rows of values down to a few counts and sums, so that written lines and a finished run can
 * be compared with ==. Both of() functions pass the values row by row in column order to add(),
 * which picks the sum by the type inside the QVariant. A sum of doubles can depend on the order of
 * adding, so both sides need their rows in the same order.
 */
#include "RowChecksum.h"

#include "TimedRun.h"

#include <QDateTime>

namespace torvek::bench {

RowChecksum RowChecksum::of(const std::vector<ReceiptLine>& lines) {
    RowChecksum sum;
    for (const ReceiptLine& line : lines)
        for (const QVariant& value : line.values())
            sum.add(value);
    return sum;
}

RowChecksum RowChecksum::of(const FetchRun& run) {
    RowChecksum sum;
    for (int row = 0; row < run.rowCount(); ++row)
        for (int column = 0; column < run.columnCount(); ++column)
            sum.add(run.value(row, column));
    return sum;
}

void RowChecksum::add(const QVariant& value) {
    ++values_;
    if (value.isNull()) {
        ++nulls_;
        return;
    }
    switch (value.metaType().id()) {
    case QMetaType::Int:
        integers_ += value.toInt();
        break;
    case QMetaType::Double:
        numbers_ += value.toDouble();
        break;
    case QMetaType::QString: {
        // Weighting by position makes the order of characters count: "ab" gives 97 + 2 * 98 = 293,
        // "ba" gives 98 + 2 * 97 = 292.
        qint64 position = 1;
        for (const QChar c : value.toString())
            textUnits_ += c.unicode() * position++;
        break;
    }
    case QMetaType::QDateTime:
        milliseconds_ += value.toDateTime().toMSecsSinceEpoch();
        break;
    default:
        // A type the dataset should never hold for these columns.
        nulls_ += 1000000;
        break;
    }
}

QString RowChecksum::toString() const {
    return QStringLiteral("%1 values, %2 NULL, integers %3, numbers %4, text %5, dates %6")
        .arg(values_)
        .arg(nulls_)
        .arg(integers_)
        .arg(numbers_, 0, 'g', 17)
        .arg(textUnits_)
        .arg(milliseconds_);
}

} // namespace torvek::bench
