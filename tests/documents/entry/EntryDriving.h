#pragma once

#include "catalogues/CatalogueFixture.h"
#include "widgets/TypeText.h"

#include "widgets/DateEdit.h"
#include "widgets/SearchDialog.h"

#include <QAbstractButton>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace torvek::test {

// Opens the search dialog behind a "..." button, types the text into its
// find edit and answers with the first row found.
inline void pick(QAbstractButton* button, const QString& typed) {
    whenModal<widgets::SearchDialog>([typed](widgets::SearchDialog& search) {
        typeText(search.findEdit(), typed);
        QTest::mouseClick(search.okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens the search dialog behind a "..." button and closes it without OK.
inline void pickNothing(QAbstractButton* button, const QString& typed) {
    whenModal<widgets::SearchDialog>([typed](widgets::SearchDialog& search) {
        typeText(search.findEdit(), typed);
        QTest::mouseClick(search.cancelButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces an edit's text as a user does: into the edit, select all, type.
inline void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        typeText(edit, text);
}

// Types a whole date into a date edit's mask.
inline void typeDate(widgets::DateEdit* edit, const QDate& date) {
    QLineEdit* line = edit->lineEdit();
    line->setFocus(Qt::TabFocusReason);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    line->setCursorPosition(0);
    typeText(line, date.toString(QStringLiteral("ddMMyyyy")));
}

// The controls Tab visits from the focused one on, by name (a control
// inside a named one, such as a date edit's line, by its owner's name).
inline QStringList tabOrder(QWidget& dialog, int steps) {
    QStringList names;
    for (int step = 0; step < steps; ++step) {
        QWidget* focused = dialog.focusWidget();
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        names << (focused ? focused->objectName() : QString());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    }
    return names;
}

} // namespace torvek::test
