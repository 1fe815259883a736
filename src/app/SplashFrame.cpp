/*
 * Lays a raised panel over the whole window with a margin-free layout; the window owns the panel,
 * and callers fill it.
 */
#include "SplashFrame.h"

#include <QFrame>
#include <QVBoxLayout>

namespace torvek::app {

QFrame* SplashFrame::fill(QWidget* window) {
    auto* frame = new QFrame(window);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    return frame;
}

} // namespace torvek::app
