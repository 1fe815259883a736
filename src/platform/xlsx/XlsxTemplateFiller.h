#pragma once

#include "XlsxValues.h"

#include <QString>

#include <vector>

namespace torvek::xlsx {

class XlsxRows;

// A range of a template (a defined name such as "OrdersRange2") filled with
// one copy of its rows per record; its cells name the columns as
// #alias.COLUMN ("#quRunAuto.NUMBER").
struct XlsxRange {
    QString name;
    QString alias;
    const XlsxRows* rows = nullptr;
};

// Builds a workbook from an .xlsx template: every range filled from its rows,
// every #alias.NAME cell of any sheet given its value (a cell holding just
// that keeps the value's type; within other text it is joined in as text).
// Whatever lies below a range moves down with it, the workbook's defined
// names (print areas included) follow, and the formulas are left to be
// calculated when the workbook opens.
class XlsxTemplateFiller {
public:
    // Throws XlsxError naming the template (missing, not a workbook, a range
    // or a name it refers to that the sources lack) or the output file.
    static void fill(const QString& templatePath, const QString& outputPath,
                     const std::vector<XlsxRange>& ranges, const std::vector<XlsxValues>& values);
};

} // namespace torvek::xlsx
