#pragma once

#include <Qt>

class QKeyEvent;

namespace torvek::widgets {

// The keys of the main window and the list windows: Insert adds and E edits
// whatever modifiers are held; Ctrl+Delete deletes, Ctrl+R refreshes and
// Ctrl+F searches only with Ctrl alone, without Shift or Alt; Esc closes.
// Letters are also recognised on the same keys of the Russian layout.
class ListKeys {
public:
    enum class Command { None, Add, Edit, Delete, Refresh, Search, Close };

    static Command commandOf(const QKeyEvent& event);
    static bool isCtrlAlone(Qt::KeyboardModifiers modifiers);
};

} // namespace torvek::widgets
