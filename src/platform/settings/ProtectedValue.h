#pragma once

#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"

#include <QString>

namespace torvek::settings {

// A password kept in the settings file: written protected, read back clear, so
// callers never handle the protected text.
class ProtectedValue {
public:
    explicit ProtectedValue(secret::SecretBox& box) : box_(box) {}

    // The default when the key is missing. A clear value left by an older file
    // is returned and at once replaced by its protected form in memory, so the
    // next save writes it protected. Throws std::runtime_error, naming the
    // setting, when a protected value cannot be opened.
    QString readSecret(IniFile& file, const QString& section, const QString& key,
                       const QString& defaultValue = {});

    void writeSecret(IniFile& file, const QString& section, const QString& key,
                     const QString& clear);

private:
    secret::SecretBox& box_;
};

} // namespace torvek::settings
