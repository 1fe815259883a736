#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>

namespace torvek::widgets {

KeyPreview::KeyPreview(QWidget& window, Handler handler)
    : QObject(&window), window_(&window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // A key no control takes goes up through the parents and passes here
    // again for each: the handler acts only on the keys it takes.
    const auto* widget = static_cast<QWidget*>(watched);
    if (!window_ || widget->window() != window_)
        return false;
    return handler_(static_cast<QKeyEvent&>(*event));
}

} // namespace torvek::widgets
