#pragma once

#include "reports/engine/Row.h"

#include <QString>

namespace torvek::bench {

// Writes the requisition's text lines with bare QPainter calls on a
// QPdfWriter: the title once, the column numbers and the page number on
// every page, one line per row at positions worked out by hand.
class BareRequisitionWriter {
public:
    // Returns the page count.
    static int write(const reports::RowList& rows, const QString& path);
};

} // namespace torvek::bench
