#pragma once

#include "platform/os/ProgramTitle.h"
#include "torvek/Version.h"

#include <QString>

namespace torvek::app {

// What the program says of itself (the executable's version information).
struct VersionInfo {
    static QString fileDescription() { return os::ProgramTitle::text(); }
    static QString fileVersion() { return QStringLiteral(TORVEK_VERSION); }
    static QString productVersion() { return QStringLiteral(TORVEK_VERSION); }
};

} // namespace torvek::app
