/*
 * Joins a masked line edit, a button and a popup calendar into one date field. The edit's text is
 * the only place the date is held: date, isEmpty and isIncomplete read it each time, and setDate
 * and the calendar write it. Typing and choosing a day both end in edited, while setDate alone
 * stays silent, so owners can fill the field without hearing themselves.
 */
#include "DateEdit.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace torvek::widgets {

namespace {

// Digits that may be left blank, shown as blanks: "  .  .    " when empty.
const QString dateMask = QStringLiteral("00.00.0000; ");

} // namespace

const QString DateEdit::format = QStringLiteral("dd.MM.yyyy");

DateEdit::DateEdit(QWidget* parent)
    : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)),
      popup_(new QFrame(this, Qt::Popup)), calendar_(new QCalendarWidget(popup_)) {
    edit_->setInputMask(dateMask);
    button_->setText(QStringLiteral("▼"));
    // A click on the button must not itself take the focus from the edit, which would announce
    // editingFinished.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setToolTip(QStringLiteral("Календарь"));
    setFocusProxy(edit_);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);

    popup_->setFrameShape(QFrame::Box);
    auto* popupLayout = new QVBoxLayout(popup_);
    popupLayout->setContentsMargins(1, 1, 1, 1);
    popupLayout->addWidget(calendar_);
    calendar_->setGridVisible(true);

    // textEdited comes from typing only, not from setText, which is what keeps setDate silent.
    connect(edit_, &QLineEdit::textEdited, this, &DateEdit::edited);
    connect(edit_, &QLineEdit::editingFinished, this, &DateEdit::editingFinished);
    connect(button_, &QToolButton::clicked, this, &DateEdit::showCalendar);
    // Both signals are needed: clicked for the mouse, activated for the Enter key.
    connect(calendar_, &QCalendarWidget::clicked, this, &DateEdit::choose);
    connect(calendar_, &QCalendarWidget::activated, this, &DateEdit::choose);
}

DateEdit::~DateEdit() {
    edit_->disconnect(this);
}

QDate DateEdit::date() const {
    return QDate::fromString(edit_->text(), format);
}

void DateEdit::setDate(const QDate& date) {
    edit_->setText(date.isValid() ? date.toString(format) : QString());
}

bool DateEdit::isEmpty() const {
    // Without the mask's blanks an empty edit's text is just the two dots.
    return edit_->text().remove(QLatin1Char('.')).trimmed().isEmpty();
}

// True for "05.0" and also for 31.02.2024, which is fully typed but is no date.
bool DateEdit::isIncomplete() const {
    return !isEmpty() && !date().isValid();
}

QString DateEdit::text() const {
    // displayText keeps the mask's blanks, which the edit's own text() leaves out.
    return edit_->displayText();
}

void DateEdit::showCalendar() {
    if (edit_->isReadOnly())
        return;
    calendar_->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    popup_->adjustSize();
    // The popup is a window of its own, so the point under the edit's lower left corner is given
    // in screen coordinates.
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

void DateEdit::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
    button_->setEnabled(!readOnly);
}

void DateEdit::choose(const QDate& date) {
    popup_->hide();
    setDate(date);
    edit_->setFocus();
    // setDate announces nothing, so a chosen day has to be reported here, after the new text is in
    // place.
    Q_EMIT edited();
}

} // namespace torvek::widgets
