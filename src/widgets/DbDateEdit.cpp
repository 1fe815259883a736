/*
 * Connects the date edit to its field in both directions: field changes redraw the edit, and edits
 * are written back through the link. pending_ marks text that is not yet a date and is settled
 * when the edit is left.
 */
#include "DbDateEdit.h"

#include "platform/dataset/Field.h"

#include <QLineEdit>

namespace torvek::widgets {

DbDateEdit::DbDateEdit(QWidget* parent) : DateEdit(parent), link_(this) {
    connect(&link_, &FieldLink::fieldChanged, this, &DbDateEdit::showField);
    connect(&link_, &FieldLink::stateChanged, this, [this] { setReadOnly(!link_.canModify()); });
    connect(this, &DateEdit::edited, this, &DbDateEdit::writeEdited);
    connect(this, &DateEdit::editingFinished, this, &DbDateEdit::finished);
    showField();
    setReadOnly(true);
}

void DbDateEdit::showField() {
    pending_ = false;
    const dataset::Field* field = link_.field();
    setDate(field ? field->asDateTime().date() : QDate());
}

void DbDateEdit::writeEdited() {
    if (lineEdit()->isReadOnly())
        return;
    // "05.0" only waits here; "05.03.2024" is written at once, and an empty edit is written as
    // null. A failed write puts the field's value back.
    pending_ = isIncomplete();
    if (!pending_ && !link_.write(isEmpty() ? QVariant() : QVariant(date())))
        showField();
}

void DbDateEdit::finished() {
    // Handing over the raw text lets the field refuse it with its own message; showField then
    // restores the stored date.
    if (pending_)
        link_.write(lineEdit()->text());
    if (link_.field())
        showField();
}

} // namespace torvek::widgets
