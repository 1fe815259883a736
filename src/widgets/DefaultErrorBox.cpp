/*
 * Runs actions and turns a std::exception leaving one into text for a data::Messages, either the
 * one in chosenMessages or a built-in QtMessages. An exception of another type is not caught and
 * passes on to the caller.
 */
#include "DefaultErrorBox.h"

#include "QtMessages.h"

#include "platform/dataset/Error.h"
#include "platform/fb/Error.h"

#include <utility>

namespace torvek::widgets {

namespace {

data::Messages* chosenMessages = nullptr;

data::Messages& messages() {
    // Built on the first call, not at program start.
    static QtMessages boxes;
    return chosenMessages ? *chosenMessages : boxes;
}

} // namespace

bool DefaultErrorBox::run(const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        show(error);
        return false;
    }
}

void DefaultErrorBox::show(const std::exception& error) {
    messages().error(textOf(error));
}

QString DefaultErrorBox::textOf(const std::exception& error) {
    if (const auto* database = dynamic_cast<const fb::Error*>(&error))
        return database->message();
    if (const auto* usage = dynamic_cast<const dataset::Error*>(&error))
        return usage->message();
    return QString::fromUtf8(error.what());
}

// The pointer is kept but not owned, so the object must live until another one is set.
data::Messages* DefaultErrorBox::setMessages(data::Messages* messages) {
    return std::exchange(chosenMessages, messages);
}

} // namespace torvek::widgets
