#pragma once

namespace torvek::widgets {
class DateEdit;
}

namespace torvek::app {

// A reporting period starts on the first of a month: a day chosen in the
// calendar of a period edit becomes the first day of its month. A date
// typed into the edit stays as typed.
class MonthStartCalendar {
public:
    static void attach(widgets::DateEdit& edit);
};

} // namespace torvek::app
