#pragma once

#include "ReceiptLine.h"

#include <QString>
#include <QVariant>

#include <vector>

namespace torvek::bench {

class FetchRun;

// A summary of rows of values that differs when any value, type or NULL
// differs in practice: what a run read is compared with what was written.
class RowChecksum {
public:
    static RowChecksum of(const std::vector<ReceiptLine>& lines);
    static RowChecksum of(const FetchRun& run);

    bool operator==(const RowChecksum& other) const = default;
    QString toString() const;

private:
    void add(const QVariant& value);

    int values_ = 0;
    int nulls_ = 0;
    qint64 integers_ = 0;
    double numbers_ = 0;
    qint64 textUnits_ = 0;
    qint64 milliseconds_ = 0;
};

} // namespace torvek::bench
