#pragma once

#include <QString>

#include <functional>

namespace torvek::settings {

// Where the settings file lives: beside the executable and named after it
// (/opt/torvek/bin/torvek -> /opt/torvek/bin/torvek.ini, Torvek.exe -> Torvek.ini);
// in the user's configuration folder under the same name when the program's
// folder or that file cannot be written, or when the program was installed
// into a prefix shared by every user; and wherever the caller says when it
// passes a path of its own (the --ini option).
class SettingsLocation {
public:
    // Tells whether the settings file at this path could be written.
    using WritableProbe = std::function<bool(const QString& iniPath)>;

    static QString resolve(const QString& executablePath, const QString& overridePath = {},
                           const WritableProbe& canWrite = &SettingsLocation::canWrite);

    // The folder allows creating files, and the file, when it exists, allows writing.
    static bool canWrite(const QString& iniPath);

    // The executable's path with its extension replaced by "ini", or ".ini"
    // appended when its name has no extension.
    static QString besideExecutable(const QString& executablePath);
};

} // namespace torvek::settings
