#pragma once

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QFrame;
class QLineEdit;
class QToolButton;

namespace torvek::widgets {

// A date typed as dd.mm.yyyy into a mask whose empty form is "  .  .    ",
// or chosen from a calendar that drops down from the button beside it. An
// empty edit means no date.
class DateEdit : public QWidget {
    Q_OBJECT

public:
    static const QString format; // "dd.MM.yyyy"

    explicit DateEdit(QWidget* parent = nullptr);
    // The inner edit loses the focus only after this object is gone; it must
    // not report that to listeners that are gone too.
    ~DateEdit() override;

    // An invalid date while the edit is empty or half typed.
    QDate date() const;
    // An invalid date empties the edit.
    void setDate(const QDate& date);
    bool isEmpty() const;
    // Neither empty nor a whole date.
    bool isIncomplete() const;
    QString text() const;

    QLineEdit* lineEdit() const { return edit_; }
    QToolButton* calendarButton() const { return button_; }
    QCalendarWidget* calendar() const { return calendar_; }
    void showCalendar();
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    // The user typed a character or chose a day in the calendar.
    void edited();
    void editingFinished();

private:
    void choose(const QDate& date);

    QLineEdit* edit_;
    QToolButton* button_;
    QFrame* popup_;
    QCalendarWidget* calendar_;
};

} // namespace torvek::widgets
