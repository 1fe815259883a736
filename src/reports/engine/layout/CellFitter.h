#pragma once

#include "reports/engine/Cell.h"
#include "reports/engine/layout/FontBook.h"

namespace torvek::reports::layout {

// A cell's text as it prints: the size it prints at and its lines.
struct FittedText {
    const ResolvedFont* font;
    QStringList lines;
};

// Makes a cell's text fit the cell's width by the cell's fit (see Cell).
class CellFitter {
public:
    explicit CellFitter(FontBook& fonts);

    // `own` is the cell's font at its own size.
    FittedText fit(const QString& text, const Cell& cell, const ResolvedFont& own) const;

private:
    // Every paragraph broken at the width in this font.
    static QStringList broken(const QStringList& paragraphs, const ResolvedFont& font, qreal width);
    // The largest size down to the least that fits every paragraph whole on
    // one line; nothing when even the least does not.
    const ResolvedFont* shrunk(const QStringList& paragraphs, const ResolvedFont& own, qreal widest,
                               qreal width, qreal least) const;

    FontBook& fonts_;
};

} // namespace torvek::reports::layout
