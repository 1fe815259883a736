/*
 * Keeps at most one close callback for each kind; announcing a kind again replaces its callback.
 */
#include "EntryDialogs.h"

namespace torvek::data {

void EntryDialogs::setOpen(Kind kind, std::function<void()> close) {
    open_.insert(kind, std::move(close));
}

void EntryDialogs::clear(Kind kind) {
    open_.remove(kind);
}

void EntryDialogs::close(Kind kind) {
    const auto found = open_.constFind(kind);
    if (found == open_.constEnd())
        return;
    // Copied and erased before the call, because closing can end a Registration, whose destructor
    // removes the same entry.
    const std::function<void()> closeDialog = found.value();
    open_.erase(found);
    if (closeDialog)
        closeDialog();
}

} // namespace torvek::data
