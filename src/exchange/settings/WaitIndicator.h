#pragma once

#include <QString>

namespace torvek::exchange {

// The wait window that the export and import steps keep on screen: shown at
// the start, three lines of text per step, released at the end. The default
// shows nothing (command line, tests); the desktop supplies a window.
class WaitIndicator {
public:
    virtual ~WaitIndicator() = default;

    virtual void begin() {}
    // For example "Подождите, пожалуйста, ", "пока экспортируется", "база прихода".
    virtual void setLines(const QString& /*first*/, const QString& /*second*/,
                          const QString& /*third*/) {}
    virtual void end() {}

    static WaitIndicator& none();
};

} // namespace torvek::exchange
