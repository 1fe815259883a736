/*
 * Finds a control's caption by searching its whole top-level window for a label whose buddy it is;
 * ofField falls back to the field name when that gives nothing.
 */
#include "ControlCaption.h"

#include <QLabel>

namespace torvek::widgets {

QString ControlCaption::of(const QWidget* control) {
    if (!control)
        return {};
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() != control)
            continue;
        QString text = label->text().remove(QLatin1Char('&')).trimmed();
        if (text.endsWith(QLatin1Char(':')))
            text.chop(1);
        // Trimmed again for a blank before the colon: "Дата :" becomes "Дата".
        text = text.trimmed();
        // A label left blank does not end the search; another may name the same control.
        if (!text.isEmpty())
            return text;
    }
    return {};
}

QString ControlCaption::ofField(const QWidget& window, const QString& field) {
    const QString caption = of(window.findChild<QWidget*>(field));
    return caption.isEmpty() ? field : caption;
}

} // namespace torvek::widgets
