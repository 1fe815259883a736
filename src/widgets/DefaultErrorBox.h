#pragma once

#include <QString>

#include <exception>
#include <functional>

namespace torvek::data {
class Messages;
}

namespace torvek::widgets {

// Database errors and misuse of a dataset are not handled by the windows:
// the click or key that caused one stops, and its text reaches the user in an
// error box with OK, so that no exception leaves an event handler.
class DefaultErrorBox {
public:
    // Runs the action; an exception from it is shown. False when it threw.
    static bool run(const std::function<void()>& action);
    static void show(const std::exception& error);
    // The text shown for an error: the server's or the dataset's own words.
    static QString textOf(const std::exception& error);

    // Where the boxes go: the workstation's message boxes unless another
    // Messages is set (tests record them). Returns the one set before; null
    // restores the message boxes.
    static data::Messages* setMessages(data::Messages* messages);
};

} // namespace torvek::widgets
