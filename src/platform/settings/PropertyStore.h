/*
 * Joins a component and a property name into one key and passes the call to the IniFile, in the
 * section given at construction. It caches nothing, so a read sees changes made through another
 * store on the same file.
 */
#pragma once

#include "platform/settings/IniFile.h"
#include "platform/settings/StoredProperty.h"

#include <QString>
#include <QStringView>

namespace torvek::settings {

// The stored properties of one window: its section of the settings file,
// addressed by component and property name.
class PropertyStore {
public:
    PropertyStore(IniFile& file, QString section) : file_(file), section_(std::move(section)) {}

    IniFile& file() const { return file_; }
    const QString& section() const { return section_; }

    QString read(QStringView component, QStringView property,
                 const QString& defaultValue = {}) const {
        return file_.value(section_, StoredProperty::key(component, property), defaultValue);
    }
    int readInt(QStringView component, QStringView property, int defaultValue) const {
        return file_.intValue(section_, StoredProperty::key(component, property), defaultValue);
    }
    // Changes the IniFile only in memory; IniFile::save() puts the change on disk.
    void write(QStringView component, QStringView property, const QString& value) {
        file_.setValue(section_, StoredProperty::key(component, property), value);
    }

private:
    // Not owned: the IniFile must outlive the store.
    IniFile& file_;
    QString section_;
};

} // namespace torvek::settings
