/*
 * Sets up the zero-margin A4 page and the millimetre scale for the bare writers.
 */
#include "BarePdf.h"

namespace torvek::bench {

BarePdf::BarePdf(const QString& path, QPageLayout::Orientation orientation) : writer_(path) {
    writer_.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter));
    // If painting cannot begin, the scale stays 0 and isOpen() is false.
    if (painter_.begin(&writer_))
        units_ = writer_.logicalDpiY() / 25.4;
}

QFont BarePdf::font(qreal points) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace torvek::bench
