#include "BandLayouter.h"

#include <QTextLayout>

#include <algorithm>

namespace torvek::reports::layout {

namespace {

QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

qreal textOffset(const CellStyle& style, qreal cellHeight, qreal textHeight) {
    if (style.alignment & Qt::AlignBottom)
        return cellHeight - style.padding - textHeight;
    if (style.alignment & Qt::AlignVCenter)
        return (cellHeight - textHeight) / 2;
    return style.padding;
}

} // namespace

BandLayouter::BandLayouter(FontBook& fonts, const QString& defaultFamily, qreal defaultPointSize)
    : fonts_(fonts), defaultFamily_(defaultFamily), defaultPointSize_(defaultPointSize) {}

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
    laidOut.height = band.height();
    laidOut.cells.reserve(band.cells().size());
    for (const Cell& cell : band.cells()) {
        const ResolvedFont& font = fontOf(cell);
        LaidOutCell& out =
            laidOut.cells.emplace_back(LaidOutCell{&cell, &font, cell.rect().height(), 0, {}});
        if (cell.text())
            breakLines(cell.text()(context), cell, font, out.lines);
        if (cell.style().grow) {
            const qreal needed =
                2 * cell.style().padding + qreal(out.lines.size()) * font.lineSpacing;
            out.height = std::max(out.height, needed);
        }
        laidOut.height = std::max(laidOut.height, cell.rect().top() + out.height);
    }
    for (LaidOutCell& out : laidOut.cells) {
        const CellStyle& style = out.cell->style();
        if (style.stretch)
            out.height = laidOut.height - out.cell->rect().top();
        out.textTop =
            textOffset(style, out.height, qreal(out.lines.size()) * out.font->lineSpacing);
    }
    return laidOut;
}

void BandLayouter::breakLines(const QString& text, const Cell& cell, const ResolvedFont& font,
                              QStringList& lines) const {
    if (text.isEmpty())
        return;
    const CellStyle& style = cell.style();
    const qreal width = FontBook::toPixels(cell.rect().width() - 2 * style.padding);
    auto add = [&](const QString& paragraph) {
        if (style.wrap && font.metrics.horizontalAdvance(paragraph) > width)
            wrapParagraph(paragraph, font, width, lines);
        else
            lines << paragraph;
    };
    if (!text.contains(QLatin1Char('\n'))) {
        add(text);
        return;
    }
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        add(paragraph);
}

void BandLayouter::wrapParagraph(const QString& paragraph, const ResolvedFont& font, qreal width,
                                 QStringList& lines) const {
    QTextLayout layout(paragraph, font.font, fonts_.referenceDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
}

} // namespace torvek::reports::layout
