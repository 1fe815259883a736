#pragma once

#include <QString>

namespace torvek::os {

// The program's title: the caption of the main window and of the message
// boxes, the file description the printed documents name. Qt's application
// display name stays unset, or Qt would add it to every window's caption.
struct ProgramTitle {
    static QString text() { return QStringLiteral("Торвек"); }
};

} // namespace torvek::os
