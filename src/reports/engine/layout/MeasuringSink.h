#pragma once

#include "reports/engine/layout/BandLayouter.h"
#include "reports/engine/layout/BandSink.h"

namespace torvek::reports::layout {

// Adds up the heights of the bands a walk would print.
class MeasuringSink : public BandSink {
public:
    explicit MeasuringSink(BandLayouter& layouter) : layouter_(layouter) {}

    void put(const Band& band, const RenderContext& context, Placement) override {
        height_ += layouter_.layOut(band, context).height;
    }
    qreal height() const { return height_; }

private:
    BandLayouter& layouter_;
    qreal height_ = 0;
};

} // namespace torvek::reports::layout
