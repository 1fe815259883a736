#pragma once

#include "reports/engine/Report.h"

#include <QString>

namespace torvek::bench {

// Writes the lines with the report engine: a detail band of seven cells.
// With frames every cell is boxed and the numbered column row repeats on
// every page, as on a unified form.
class EngineWriter {
public:
    // Returns the page count.
    static int write(const reports::RowList& rows, bool frames, const QString& path);
    // The two layout passes alone; returns the page count.
    static int layOut(const reports::RowList& rows, bool frames);

private:
    static void build(reports::Report& report, const reports::RowList& rows, bool frames);
};

} // namespace torvek::bench
