#pragma once

#include "reports/engine/RenderContext.h"

#include <QStringList>

#include <functional>

namespace torvek::reports {

// How a cell finds its text; called in every pass with the context of the
// band being laid out.
using CellText = std::function<QString(const RenderContext&)>;

// The usual cell texts.
namespace text {

CellText fixed(const QString& text);
// The column's value as shown on paper: dates as "dd.mm.yyyy", numbers in
// their shortest form with the system's decimal separator, nothing for a
// null.
CellText field(const QString& column);
// The same with leading and trailing blanks removed.
CellText trimmed(const QString& column);
// A number through a mask such as "0.000" (see NumberFormat).
CellText number(const QString& column, const QString& mask);
// The trimmed values of the columns, one per line, empty ones included.
CellText lines(const QStringList& columns);

QString display(const QVariant& value);

} // namespace text

} // namespace torvek::reports
