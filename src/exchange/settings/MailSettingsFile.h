#pragma once

#include "exchange/settings/MailSettings.h"

#include <QString>

namespace torvek::secret {
class SecretBox;
}
namespace torvek::settings {
class IniFile;
}

namespace torvek::exchange {

// The mail settings in the workstation's settings file, section "Tfmmail",
// under keys made of the dialog field's name and its property
// (edAddrSrv_Text, cbEnSend_Checked, cbEnRec_State, rgPriority_ItemIndex...).
// The mailbox, cc:Mail and exchange passwords are written protected; a clear
// value found in the file is accepted and written back protected.
class MailSettingsFile {
public:
    static const QString section; // "Tfmmail"

    // The file is the workstation's one, already loaded; it outlives this object.
    MailSettingsFile(settings::IniFile& file, secret::SecretBox& secrets);

    // A key missing from the file keeps its first-run value. A protected
    // password that does not open under the user's key also keeps it.
    MailSettings read() const;
    // Writes every setting into the file and saves the file.
    void write(const MailSettings& values);

private:
    void readText(const char* component, QString& value) const;
    // A check box's Checked (True, False) or State (cbChecked, cbUnchecked...).
    void readSwitch(const char* component, const QString& property, bool& value) const;
    void readSecret(const QString& key, QString& value) const;
    QString readPlain(const char* key, const QString& fallback) const;

    settings::IniFile& file_;
    secret::SecretBox& secrets_;
};

} // namespace torvek::exchange
