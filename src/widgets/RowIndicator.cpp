/*
 * Draws a vertical header whose sections take their text from a callback instead of the model's
 * header data.
 */
#include "RowIndicator.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace torvek::widgets {

namespace {

// The widest of the symbols a grid shows.
const QString widestSymbols = QStringLiteral("▶✎✱");

} // namespace

RowIndicator::RowIndicator(Symbol symbol, QWidget* parent)
    : QHeaderView(Qt::Vertical, parent), symbol_(std::move(symbol)) {
    setSectionResizeMode(QHeaderView::Fixed);
    setDefaultSectionSize(fontMetrics().height() + 6);
    setSectionsClickable(true);
    setHighlightSections(false);
}

// Measures every symbol in widestSymbols, not just those on screen, so the column keeps one width
// whichever symbol a row shows. A new symbol has to be added there too.
QSize RowIndicator::sizeHint() const {
    int width = 0;
    for (const QChar symbol : widestSymbols)
        width = std::max(width, fontMetrics().horizontalAdvance(symbol));
    return {width + 10, defaultSectionSize()};
}

// Asks the callback again at each painting and stores nothing, so a changed symbol appears only
// once its section is repainted. The callback must not be empty: calling an empty std::function
// throws.
void RowIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.text = symbol_(logicalIndex);
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

} // namespace torvek::widgets
