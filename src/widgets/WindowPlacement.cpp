/*
 * Stores a window's normal rectangle and maximized flag as two properties, and applies them again
 * only after both have been checked.
 */
#include "WindowPlacement.h"

#include "platform/settings/PropertyStore.h"

#include <QWidget>

namespace torvek::widgets {

namespace {

constexpr int shownNormally = 1;
constexpr int shownMaximized = 3;

} // namespace

void WindowPlacement::save(const QWidget& window, settings::PropertyStore& store,
                           QStringView name) {
    // A maximized window's geometry() is the maximized one, so the normal rectangle is preferred;
    // geometry() serves when Qt has no valid one.
    const QRect normal =
        window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
    store.write(name, u"ShowCmd",
                QString::number(window.isMaximized() ? shownMaximized : shownNormally));
    // Right and bottom are stored one past the last pixel: left 100 and width 800 give 900, where
    // QRect::right() would give 899. restore takes the 1 off again.
    store.write(name, u"NormPos",
                QStringLiteral("%1,%2,%3,%4")
                    .arg(normal.left())
                    .arg(normal.top())
                    .arg(normal.left() + normal.width())
                    .arg(normal.top() + normal.height()));
}

bool WindowPlacement::restore(QWidget& window, const settings::PropertyStore& store,
                              QStringView name) {
    const QStringList edges = store.read(name, u"NormPos").split(QLatin1Char(','));
    // The default 0 is neither known state, so a missing ShowCmd is refused below.
    const int state = store.readInt(name, u"ShowCmd", 0);
    if (edges.size() != 4 || (state != shownNormally && state != shownMaximized))
        return false;
    int value[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        value[i] = edges[i].trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    // Edges "100,50,100,650" give a width of 0 and are refused, still before the window is
    // touched.
    const QRect normal(QPoint(value[0], value[1]), QPoint(value[2] - 1, value[3] - 1));
    if (normal.width() <= 0 || normal.height() <= 0)
        return false;
    // The rectangle must be set while the window is not maximized, so that it becomes the one the
    // window returns to when it is un-maximized later.
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    window.setGeometry(normal);
    if (state == shownMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
    return true;
}

} // namespace torvek::widgets
