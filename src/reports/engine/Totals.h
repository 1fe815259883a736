#pragma once

#include "reports/engine/Row.h"

#include <QHash>
#include <QString>

namespace torvek::reports {

// The record count and the sums of the numeric columns of a run of rows: a
// group, a page or a whole section. Every column whose value is a number is
// summed; a column never seen sums to zero.
class Totals {
public:
    void add(const Row& row);
    void clear();

    int count() const { return count_; }
    double sum(const QString& column) const { return sums_.value(column); }

private:
    int count_ = 0;
    QHash<QString, double> sums_;
};

} // namespace torvek::reports
