#pragma once

#include "reports/engine/Band.h"
#include "reports/engine/layout/CellFitter.h"
#include "reports/engine/layout/FontBook.h"
#include "reports/engine/layout/LaidOutBand.h"

#include <unordered_map>

namespace torvek::reports::layout {

// Computes a band's texts for one place in the document, fits them into
// their cells, lets the cells grow and move (BandFlow) and finds the band's
// height.
class BandLayouter {
public:
    BandLayouter(FontBook& fonts, const QString& defaultFamily, qreal defaultPointSize);

    LaidOutBand layOut(const Band& band, const RenderContext& context);

private:
    const ResolvedFont& fontOf(const Cell& cell);

    FontBook& fonts_;
    CellFitter fitter_;
    QString defaultFamily_;
    qreal defaultPointSize_;
    std::unordered_map<const Cell*, const ResolvedFont*> cellFonts_;
};

} // namespace torvek::reports::layout
