#pragma once

class QCoreApplication;

namespace torvek::app {

// The workstation speaks Russian whatever the system's locale: Qt's own
// dialogs, buttons and context menus (file and print dialogs, message box
// buttons, the menu of an edit field) through Qt's Russian translations, and
// the names of months and days (calendars) through a Russian default locale.
// Numbers keep the system's decimal separator (os::SystemNumbers), as the
// system's other programs write them.
class RussianDesktop {
public:
    // Before the first window is made; the translator lives as long as the
    // application. False when Qt's Russian translations are not installed
    // (qt6-translations-l10n): Qt's own texts then stay in English.
    static bool install(QCoreApplication& application);
};

} // namespace torvek::app
