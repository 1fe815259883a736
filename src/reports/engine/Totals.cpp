/*
 * Accumulates a run of rows one at a time, choosing what to sum value by value, so a column may
 * count in one row and be skipped in another.
 */
#include "Totals.h"

#include <QMetaType>

namespace torvek::reports {

namespace {

// Goes by the stored type, not by convertibility: the string "12" is not summed.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

void Totals::add(const Row& row) {
    // A row without numbers still counts.
    ++count_;
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        if (isNumber(it.value()))
            sums_[it.key()] += it.value().toDouble();
    }
}

void Totals::clear() {
    count_ = 0;
    sums_.clear();
}

} // namespace torvek::reports
