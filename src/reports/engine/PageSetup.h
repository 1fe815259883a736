#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>

namespace torvek::reports {

// The paper of a document, in millimetres. Bands are laid out inside the
// margins; the page is painted whole, its origin the paper's top left corner.
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};

    // The paper as it lies: landscape swaps width and height.
    QSizeF paperSize() const;
    // What is left inside the margins.
    QSizeF contentSize() const;
    // For a printer or a PDF writer: the paper, its orientation, no margins.
    QPageLayout pageLayout() const;
};

} // namespace torvek::reports
