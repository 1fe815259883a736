#pragma once

#include "reports/engine/Row.h"

#include <QStringList>

namespace torvek::reports {

// A row's values as a form prints them in its header: shown as text, trimmed.
struct RowText {
    static QString of(const Row& row, const QString& column);
    static QStringList of(const Row& row, const QStringList& columns);
};

} // namespace torvek::reports
