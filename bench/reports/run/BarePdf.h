#pragma once

#include <QFont>
#include <QPainter>
#include <QPdfWriter>

namespace torvek::bench {

// An A4 PDF without margins for bare QPainter calls: the writer, a painter
// begun on it, and millimetres in the writer's units.
class BarePdf {
public:
    BarePdf(const QString& path, QPageLayout::Orientation orientation);

    bool isOpen() const { return painter_.isActive(); }
    QPdfWriter& writer() { return writer_; }
    QPainter& painter() { return painter_; }
    qreal at(qreal millimetres) const { return millimetres * units_; }

    // The print family at a size, unhinted as the engine prints it.
    static QFont font(qreal points);

private:
    QPdfWriter writer_;
    QPainter painter_;
    qreal units_ = 0;
};

} // namespace torvek::bench
