/*
 * Turns a band's definition into cells with text, font, top and height for one render context.
 * Each cell's text is computed and fitted first, which tells the height it needs; only when some
 * cell outgrew its definition does BandFlow move the cells. The band's height follows from the
 * moved cells, and stretching and vertical alignment come last because they depend on that height.
 * Fonts looked up per cell are kept between calls, so the same band can be laid out again cheaply.
 */
#include "BandLayouter.h"

#include "reports/engine/layout/BandFlow.h"

#include <algorithm>

namespace torvek::reports::layout {

namespace {

// Heights are sums of rounded fractions, so a cell that needs exactly its defined height must not
// count as grown.
constexpr qreal epsilon = 1e-6;

qreal textOffset(const CellStyle& style, qreal cellHeight, qreal textHeight) {
    if (style.alignment & Qt::AlignBottom)
        return cellHeight - style.verticalPadding - textHeight;
    if (style.alignment & Qt::AlignVCenter)
        return (cellHeight - textHeight) / 2;
    return style.verticalPadding;
}

} // namespace

BandLayouter::BandLayouter(FontBook& fonts, const QString& defaultFamily, qreal defaultPointSize)
    : fonts_(fonts), fitter_(fonts), defaultFamily_(defaultFamily),
      defaultPointSize_(defaultPointSize) {}

// The cache is keyed by the cell's address and holds pointers into the FontBook, so both the cells
// and the book must stay in place while the layouter is used.
const ResolvedFont& BandLayouter::fontOf(const Cell& cell) {
    if (auto found = cellFonts_.find(&cell); found != cellFonts_.end())
        return *found->second;
    const CellStyle& style = cell.style();
    const ResolvedFont& font =
        fonts_.font(style.family.isEmpty() ? defaultFamily_ : style.family,
                    style.pointSize > 0 ? style.pointSize : defaultPointSize_, style.bold);
    cellFonts_.emplace(&cell, &font);
    return font;
}

LaidOutBand BandLayouter::layOut(const Band& band, const RenderContext& context) {
    LaidOutBand laidOut;
    laidOut.cells.reserve(band.cells().size());
    bool grown = false;
    qreal lowest = 0;
    for (const Cell& cell : band.cells()) {
        const QRectF& rect = cell.rect();
        FittedText fitted = cell.text() ? fitter_.fit(cell.text()(context), cell, fontOf(cell))
                                        : FittedText{&fontOf(cell), {}};
        // The spacing is that of the fitted font, which may be smaller than the cell's own, so
        // shrunk text asks for less height. A cell without text needs only its padding.
        const qreal needed = 2 * cell.style().verticalPadding +
                             qreal(fitted.lines.size()) * fitted.font->lineSpacing;
        grown = grown || needed > rect.height() + epsilon;
        laidOut.cells.push_back(LaidOutCell{&cell, fitted.font, rect.top(),
                                            std::max(rect.height(), needed), 0,
                                            std::move(fitted.lines)});
        lowest = std::max(lowest, rect.bottom());
    }
    if (grown)
        BandFlow::apply(laidOut.cells);

    // The room the band keeps under its lowest cell stays under it.
    const qreal room = band.height() - lowest;
    // The band never gets lower than defined. With a height of 20 and the lowest cell ending at
    // 15, the room is 5; if a cell now ends at 22, the band becomes 27 high.
    laidOut.height = band.height();
    for (const LaidOutCell& out : laidOut.cells)
        laidOut.height = std::max(laidOut.height, out.top + out.height + room);
    for (LaidOutCell& out : laidOut.cells) {
        const CellStyle& style = out.cell->style();
        // Stretching needs the final band height, and the text offset below needs the stretched
        // cell height, so this order matters.
        if (style.stretch)
            out.height = laidOut.height - out.top;
        out.textTop =
            textOffset(style, out.height, qreal(out.lines.size()) * out.font->lineSpacing);
    }
    return laidOut;
}

} // namespace torvek::reports::layout
