#pragma once

#include "reports/engine/Row.h"

#include <QString>

namespace torvek::bench {

// Writes the same lines with bare QPainter calls on a QPdfWriter: fixed rows
// per page, the positions worked out by hand.
class BareWriter {
public:
    // Returns the page count.
    static int write(const reports::RowList& rows, bool frames, const QString& path);
};

} // namespace torvek::bench
