#pragma once

#include "platform/fb/Statement.h"

#include <QString>
#include <QVariant>

namespace torvek::dataset {

// Shows a field value the way the grids and edits show it. Number patterns:
// "0" digits before the point, "0.000" fixed decimals, "#" an optional
// decimal, "," anywhere before the point groups thousands; the point and the
// grouping are the system's (os::SystemNumbers). Date patterns: "dd.mm.yyyy", "hh:nn:ss" (m is
// the month, n the minute). An empty pattern shows the value plainly; a null
// value shows as empty text.
class DisplayFormat {
public:
    static QString apply(const QVariant& value, fb::ColumnType type, const QString& pattern);

    // The value as plain text: numbers without grouping, dates as dd.mm.yyyy
    // (with the time when it is not midnight).
    static QString plain(const QVariant& value, fb::ColumnType type);

private:
    static QString number(double value, const QString& pattern);
    static QString dateTime(const QDateTime& value, const QString& pattern);
};

} // namespace torvek::dataset
