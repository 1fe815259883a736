#pragma once

#include "reports/engine/Report.h"

// A small waybill-like document on the engine that prints every kind of
// band: the title with end totals, a page header, the column captions once,
// the numbered column row on every page, lines grouped by supplier with
// footer sums, a summary with the ruble and kopeck blanks and signatures, and
// a page footer with the page's own figures and "Страница N из M".
namespace sample {

inline constexpr int lineCount = 22;
inline constexpr qint64 totalKopecks = 123450; // 1234.50
inline constexpr int columnCount = 8;

// Every sixth line, from the second, has a long name and no grade, size or brand.
bool hasLongName(int line);
QString longName(int line);
QString materialCode(int line);
QString supplierName(int group);
int supplierOf(int line);
qint64 amountKopecks(int line);
double quantity(int line);

torvek::reports::RowList rows();
// Landscape A4 unless told otherwise.
void build(torvek::reports::Report& report, const torvek::reports::RowList& rows);

} // namespace sample
