#pragma once

#include "reports/engine/layout/ResolvedFont.h"

#include <QImage>

#include <deque>
#include <map>
#include <tuple>

namespace torvek::reports::layout {

// The fonts of one document, measured at a fixed high resolution so that the
// line breaks do not depend on where the pages are painted later.
class FontBook {
public:
    static constexpr qreal referenceDpi = 1200;

    FontBook();
    FontBook(const FontBook&) = delete;
    FontBook& operator=(const FontBook&) = delete;

    // The reference stays valid while the book lives.
    const ResolvedFont& font(const QString& family, qreal pointSize, bool bold);
    const QPaintDevice* referenceDevice() const { return &reference_; }

    static qreal toMillimetres(qreal referencePixels) {
        return referencePixels * 25.4 / referenceDpi;
    }
    static qreal toPixels(qreal millimetres) { return millimetres * referenceDpi / 25.4; }

private:
    using Key = std::tuple<QString, qreal, bool>;

    QImage reference_;
    std::deque<ResolvedFont> fonts_;
    std::map<Key, const ResolvedFont*> index_;
};

} // namespace torvek::reports::layout
