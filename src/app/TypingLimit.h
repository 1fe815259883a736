#pragma once

#include <QObject>

namespace torvek::widgets {
class DbEdit;
}

namespace torvek::app {

// Lets the user type no more than a number of characters into a data-aware
// edit whose column holds more. A longer stored value is shown whole and can
// only be shortened, down to the limit.
class TypingLimit : public QObject {
    Q_OBJECT

public:
    // Lives as long as the edit.
    TypingLimit(int limit, widgets::DbEdit& edit);

private:
    void fieldShown();
    void apply();

    widgets::DbEdit& edit_;
    int limit_;
    // What the column holds; the edit sets it each time it shows the field.
    int columnWidth_ = 0;
};

} // namespace torvek::app
