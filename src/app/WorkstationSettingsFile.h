#pragma once

#include "platform/settings/IniFile.h"

#include <QString>

namespace torvek::secret {
class SecretBox;
}

namespace torvek::app {

// A workstation's settings file read without its main window: the file a
// subcommand's --ini names, else the one beside the program, and the session
// values the main window keeps there as the captions of its hidden labels.
class WorkstationSettingsFile {
public:
    // The path given with --ini, or empty for the one beside the program.
    explicit WorkstationSettingsFile(const QString& given);

    settings::IniFile& ini() { return ini_; }
    const QString& path() const { return ini_.path(); }

    // False when there is no file yet.
    bool load();
    // Loads the file; a missing one is refused with the options that name one.
    void loadExisting(const QString& howToNameOne);

    // A label's stored caption, laDBNameUser for example.
    QString caption(const char* label, const QString& fallback = {}) const;
    // The stored database password, opened; throws std::runtime_error when
    // it cannot be.
    QString password(secret::SecretBox& secrets, const QString& fallback = {});

private:
    settings::IniFile ini_;
};

} // namespace torvek::app
