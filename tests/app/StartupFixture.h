#pragma once

#include "support/ScriptedMessages.h"

#include "app/TfmMain.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/settings/IniFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace torvek::test {

// The settings key under which the main window keeps a session label's caption.
inline QString captionKey(const char* label) {
    return QString::fromLatin1(label) + QStringLiteral("_Caption");
}

// A start directory with its own settings file and key file, a user data
// folder of its own (so the station's data folder lies in the fixture), and a
// fresh session, data module and main window for each start.
class StartupFixture {
public:
    StartupFixture() {
        QDir::setCurrent(dir_.path());
        qputenv("TORVEK_KEY_FILE",
                QFile::encodeName(dir_.filePath(QStringLiteral("key/secret.key"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data-home"))));
    }
    ~StartupFixture() { QDir::setCurrent(QDir::tempPath()); }

    QString iniPath() const { return dir_.filePath(QStringLiteral("torvek.ini")); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The station's data folder by default: the user's data folder's Torvek.
    QString stationPath(const QString& name) const {
        return dir_.filePath(QStringLiteral("data-home/Torvek/") + name);
    }

    // Writes keys of section Main before the start.
    void settings(const QList<std::pair<QString, QString>>& values) {
        settings::IniFile ini(iniPath());
        ini.load();
        for (const auto& [key, value] : values)
            ini.setValue(QStringLiteral("Main"), key, value);
        ini.save();
    }

    // The storekeeper's desk on a demo database: SYSDBA at warehouse 000001
    // in this month's period.
    void deskSettings(const QString& database) {
        const QDate today = QDate::currentDate();
        settings({{captionKey("laDatabaseName"), database},
                  {captionKey("laDBNameUser"), QStringLiteral("SYSDBA")},
                  {captionKey("laDBRole"), QString()},
                  {captionKey("laFromDate"),
                   QDate(today.year(), today.month(), 1).toString(QStringLiteral("dd.MM.yyyy"))},
                  {captionKey("laKod_Part"), QStringLiteral("0")},
                  {captionKey("laSelSklad"), QStringLiteral("000001")},
                  {captionKey("laOneAllSklad"), QStringLiteral("0")}});
    }

    app::TfmMain& window() {
        if (!window_) {
            data::Session::current() = data::Session{};
            dm_ = std::make_unique<data::TdmMain>(messages_);
            window_ = std::make_unique<app::TfmMain>(*dm_, messages_, iniPath());
        }
        return *window_;
    }

    ScriptedMessages& messages() { return messages_; }
    data::TdmMain& dm() { return *dm_; }

    void restart() {
        window_.reset();
        dm_.reset();
        messages_.clear();
    }

private:
    QTemporaryDir dir_;
    ScriptedMessages messages_;
    std::unique_ptr<data::TdmMain> dm_;
    std::unique_ptr<app::TfmMain> window_;
};

} // namespace torvek::test
