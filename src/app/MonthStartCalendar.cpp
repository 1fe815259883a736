#include "MonthStartCalendar.h"

#include "widgets/DateEdit.h"

#include <QCalendarWidget>

namespace torvek::app {

void MonthStartCalendar::attach(widgets::DateEdit& edit) {
    // Connected after the edit's own handling, so the chosen day is already
    // in the edit and is replaced.
    const auto toMonthStart = [&edit](const QDate& chosen) {
        edit.setDate(QDate(chosen.year(), chosen.month(), 1));
    };
    QObject::connect(edit.calendar(), &QCalendarWidget::clicked, &edit, toMonthStart);
    QObject::connect(edit.calendar(), &QCalendarWidget::activated, &edit, toMonthStart);
}

} // namespace torvek::app
