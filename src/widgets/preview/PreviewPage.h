#pragma once

#include <QWidget>

namespace torvek::reports {
class Report;
}

namespace torvek::widgets {

// One page of a report on screen: the paper at the chosen scale, painted by
// the report itself, so the screen shows what the printer gets.
class PreviewPage : public QWidget {
    Q_OBJECT

public:
    PreviewPage(reports::Report& report, QWidget* parent = nullptr);

    int pageIndex() const { return pageIndex_; }
    void setPageIndex(int index);
    // 1 is the paper's own size at the screen's resolution.
    qreal zoom() const { return zoom_; }
    void setZoom(qreal zoom);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF paperPixels() const;

    reports::Report& report_;
    int pageIndex_ = 0;
    qreal zoom_ = 1;
};

} // namespace torvek::widgets
