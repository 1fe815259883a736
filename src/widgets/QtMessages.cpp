/*
 * Shows notices and questions as modal message boxes over the current parent widget, titled with
 * the program's title.
 */
#include "QtMessages.h"

#include "platform/os/ProgramTitle.h"

#include <QMessageBox>
#include <QPushButton>

namespace torvek::widgets {

namespace {

QMessageBox::Icon iconOf(data::Messages::Kind kind) {
    switch (kind) {
    case data::Messages::Kind::Error:
        return QMessageBox::Critical;
    case data::Messages::Kind::Warning:
        return QMessageBox::Warning;
    case data::Messages::Kind::Information:
        return QMessageBox::Information;
    case data::Messages::Kind::Confirmation:
        return QMessageBox::Question;
    }
    // Reached only by a value outside the four enumerators; the box then shows no icon.
    return QMessageBox::NoIcon;
}

} // namespace

void QtMessages::show(Kind kind, const QString& text) {
    QMessageBox box(iconOf(kind), os::ProgramTitle::text(), text, QMessageBox::Ok, parent_);
    box.exec();
}

// Esc and the window's close button count as No: Qt makes the only button with the No role the
// escape button, so the comparison with yes gives false.
bool QtMessages::ask(Kind kind, const QString& text) {
    QMessageBox box(iconOf(kind), os::ProgramTitle::text(), text, QMessageBox::NoButton, parent_);
    QPushButton* yes = box.addButton(QStringLiteral("&Да"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Нет"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
}

} // namespace torvek::widgets
