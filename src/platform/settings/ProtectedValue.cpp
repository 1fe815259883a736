/*
 * Passes passwords through the SecretBox on their way into and out of an IniFile; saving the file
 * is left to the caller.
 */
#include "platform/settings/ProtectedValue.h"

#include <stdexcept>

namespace torvek::settings {

QString ProtectedValue::readSecret(IniFile& file, const QString& section, const QString& key,
                                   const QString& defaultValue) {
    // A missing key returns before any write, so the default does not enter the file.
    if (!file.contains(section, key))
        return defaultValue;
    const QString stored = file.value(section, key);
    if (!secret::SecretBox::isProtected(stored)) {
        writeSecret(file, section, key, stored);
        return stored;
    }
    try {
        return box_.unprotect(stored);
    } catch (const std::runtime_error& error) {
        // The multi-argument arg() fills the places in one pass, so a % in the reason or the path
        // is left alone.
        throw std::runtime_error(
            QStringLiteral("%1. Параметр %2 в разделе [%3] файла настроек %4")
                .arg(QString::fromStdString(error.what()), key, section, file.path())
                .toStdString());
    }
}

void ProtectedValue::writeSecret(IniFile& file, const QString& section, const QString& key,
                                 const QString& clear) {
    file.setValue(section, key, box_.protect(clear));
}

} // namespace torvek::settings
