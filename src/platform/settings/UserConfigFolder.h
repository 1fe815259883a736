#pragma once

#include <QString>

namespace torvek::settings {

// The workstation's folder in the user's configuration folder:
// $XDG_CONFIG_HOME/Torvek, or ~/.config/Torvek when that variable is unset or
// not an absolute path.
class UserConfigFolder {
public:
    static QString path();
};

} // namespace torvek::settings
