#pragma once

#include "reports/engine/conventions/SignatureLine.h"

#include <QList>

namespace torvek::reports {

class ReportSection;

// Signature lines one under another at the left edge, a little apart.
struct SignatureBlock {
    // Returns the bottom of the last line.
    static qreal addTo(Band& band, qreal top, const QList<SignatureLine>& lines);
    // The lines in a summary band of their own after the section's others.
    static void addSummary(ReportSection& section, const QList<SignatureLine>& lines);
};

} // namespace torvek::reports
