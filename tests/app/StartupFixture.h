#pragma once

#include "support/ScriptedMessages.h"

#include "app/TfmMain.h"
#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace torvek::test {

// A start directory with its own settings file and key file, and a fresh
// session, data module and main window for each start.
class StartupFixture {
public:
    StartupFixture() {
        QDir::setCurrent(dir_.path());
        qputenv("TORVEK_KEY_FILE",
                QFile::encodeName(dir_.filePath(QStringLiteral("key/secret.key"))));
    }
    ~StartupFixture() { QDir::setCurrent(QDir::tempPath()); }

    QString iniPath() const { return dir_.filePath(QStringLiteral("torvek.ini")); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes keys of section Main before the start.
    void settings(const QList<std::pair<QString, QString>>& values) {
        settings::IniFile ini(iniPath());
        ini.load();
        for (const auto& [key, value] : values)
            ini.setValue(QStringLiteral("Main"), key, value);
        ini.save();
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
