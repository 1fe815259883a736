#pragma once

#include <QString>

class QWidget;

namespace torvek::widgets {

// The caption a user knows a control by: the text of the label that names
// it (the label's buddy), without its shortcut mark and closing colon.
// Messages about a field name it so rather than by its column.
class ControlCaption {
public:
    // Empty when no label names the control.
    static QString of(const QWidget* control);
    // The caption of the control among the window's children whose object
    // name is the field's, or the field's name.
    static QString ofField(const QWidget& window, const QString& field);
};

} // namespace torvek::widgets
