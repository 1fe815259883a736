#pragma once

#include <QStringView>

class QWidget;

namespace torvek::settings {
class PropertyStore;
}

namespace torvek::widgets {

// Where a window was and whether it was maximized, kept in the settings file
// under the window's name: "<name>_ShowCmd" (1 shown normally, 3 maximized)
// and "<name>_NormPos" ("left,top,right,bottom" of its normal placement).
class WindowPlacement {
public:
    static void save(const QWidget& window, settings::PropertyStore& store, QStringView name);
    // Nothing changes for a value that is missing or malformed. True when a
    // placement was applied.
    static bool restore(QWidget& window, const settings::PropertyStore& store, QStringView name);
};

} // namespace torvek::widgets
