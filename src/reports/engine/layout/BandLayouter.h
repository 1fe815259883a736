#pragma once

#include "reports/engine/Band.h"
#include "reports/engine/layout/FontBook.h"
#include "reports/engine/layout/LaidOutBand.h"

#include <unordered_map>

namespace torvek::reports::layout {

// Computes a band's texts for one place in the document, breaks them into
// lines and finds the band's height.
class BandLayouter {
public:
    BandLayouter(FontBook& fonts, const QString& defaultFamily, qreal defaultPointSize);

    LaidOutBand layOut(const Band& band, const RenderContext& context);

private:
    const ResolvedFont& fontOf(const Cell& cell);
    void breakLines(const QString& text, const Cell& cell, const ResolvedFont& font,
                    QStringList& lines) const;
    void wrapParagraph(const QString& paragraph, const ResolvedFont& font, qreal width,
                       QStringList& lines) const;

    FontBook& fonts_;
    QString defaultFamily_;
    qreal defaultPointSize_;
    std::unordered_map<const Cell*, const ResolvedFont*> cellFonts_;
};

} // namespace torvek::reports::layout
