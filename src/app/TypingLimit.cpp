#include "TypingLimit.h"

#include "widgets/DbEdit.h"

#include <algorithm>

namespace torvek::app {

TypingLimit::TypingLimit(int limit, widgets::DbEdit& edit)
    : QObject(&edit), edit_(edit), limit_(limit) {
    // Connected after the edit's own handlers, so the field is shown and the
    // typed text taken before the limit is set again.
    connect(&edit.link(), &widgets::FieldLink::fieldChanged, this, &TypingLimit::fieldShown);
    connect(&edit, &QLineEdit::textEdited, this, &TypingLimit::apply);
    fieldShown();
}

void TypingLimit::fieldShown() {
    columnWidth_ = edit_.maxLength();
    apply();
}

void TypingLimit::apply() {
    const int allowed =
        std::min(columnWidth_, std::max(limit_, static_cast<int>(edit_.text().size())));
    if (edit_.maxLength() == allowed)
        return;
    // A new limit puts the cursor at the end; it stays where the user was.
    const int cursor = edit_.cursorPosition();
    edit_.setMaxLength(allowed);
    edit_.setCursorPosition(cursor);
}

} // namespace torvek::app
