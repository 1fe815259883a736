/*
 * Sizes a widget to the report's paper at the current zoom and has the report paint one page into
 * it.
 */
#include "widgets/preview/PreviewPage.h"

#include "reports/engine/Report.h"

#include <QPainter>

namespace torvek::widgets {

namespace {

constexpr qreal millimetresPerInch = 25.4;

} // namespace

PreviewPage::PreviewPage(reports::Report& report, QWidget* parent)
    : QWidget(parent), report_(report) {
    // paintEvent fills the whole widget, so Qt need not erase the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(sizeHint());
}

// The index is not checked here; ReportPreview clamps it before the call.
void PreviewPage::setPageIndex(int index) {
    pageIndex_ = index;
    update();
}

void PreviewPage::setZoom(qreal zoom) {
    zoom_ = zoom;
    setFixedSize(sizeHint());
    update();
}

// Paper sizes are in millimetres: 210 mm at 96 dpi is 210 * 96 / 25.4, about 794 pixels, and a
// zoom of 1.25 makes that 992.
QSizeF PreviewPage::paperPixels() const {
    const QSizeF paper = report_.pageSetup().paperSize();
    return QSizeF(paper.width() * logicalDpiX(), paper.height() * logicalDpiY()) /
           millimetresPerInch;
}

QSize PreviewPage::sizeHint() const {
    return (paperPixels() * zoom_).toSize();
}

void PreviewPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Filled before scaling, because rect() is already in zoomed pixels.
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(zoom_, zoom_);
    report_.paintPage(pageIndex_, painter);
}

} // namespace torvek::widgets
