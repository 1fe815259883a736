#pragma once

#include <functional>

namespace torvek::app {

// What a dialog that connects again switches on the main window: the
// connected state (working items enabled, grids shown) or the not-connected
// state with the connection error box.
struct ConnectionState {
    std::function<void()> OkToConnect;
    std::function<void()> ErrNoConnect;
};

} // namespace torvek::app
