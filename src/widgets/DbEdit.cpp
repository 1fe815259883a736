/*
 * Keeps a line edit and a dataset field in step. Typed text that the link accepts is written with
 * each change; other text sets pending_ and is tried once more when the edit is left. Every path
 * back from the field goes through showField, which clears pending_.
 */
#include "DbEdit.h"

#include "platform/dataset/Field.h"

namespace torvek::widgets {

namespace {

constexpr int unlimitedLength = 32767;

} // namespace

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), link_(this) {
    connect(&link_, &FieldLink::fieldChanged, this, &DbEdit::showField);
    connect(&link_, &FieldLink::stateChanged, this, &DbEdit::updateReadOnly);
    connect(this, &QLineEdit::textEdited, this, &DbEdit::typed);
    connect(this, &QLineEdit::editingFinished, this, &DbEdit::finished);
    showField();
    updateReadOnly();
}

void DbEdit::setDisplayOnly(bool displayOnly) {
    displayOnly_ = displayOnly;
    updateReadOnly();
}

void DbEdit::showField() {
    pending_ = false;
    const dataset::Field* field = link_.field();
    // A field without a positive width must not limit the text, so the limit is set anew for each
    // field shown.
    setMaxLength(field && field->width() > 0 ? field->width() : unlimitedLength);
    setText(field ? field->displayText() : QString());
    // setText leaves the cursor at the end; moving it back shows the beginning of a long text.
    setCursorPosition(0);
}

void DbEdit::updateReadOnly() {
    setReadOnly(displayOnly_ || !link_.canModify());
}

void DbEdit::typed(const QString& text) {
    if (isReadOnly())
        return;
    // A lone minus sign in a number field, say, is held back rather than refused while the user is
    // still typing.
    pending_ = !link_.accepts(text);
    if (!pending_ && !link_.write(text))
        showField();
}

void DbEdit::finished() {
    if (pending_)
        link_.write(text());
    // Replaces what was typed by the field's display format, or by the old value if the write was
    // refused.
    if (link_.field())
        showField();
}

} // namespace torvek::widgets
