#pragma once

#include <QString>
#include <QStringView>

namespace torvek::settings {

// A window keeps a chosen property of one of its components in the settings
// file under the component's name, an underscore and the property's name:
// laFromDate.Caption is stored as laFromDate_Caption.
struct StoredProperty {
    static QString key(QStringView component, QStringView property) {
        QString key;
        key.reserve(component.size() + 1 + property.size());
        return key.append(component).append(u'_').append(property);
    }
};

} // namespace torvek::settings
