#pragma once

#include <QString>

namespace torvek::app {

// The demo workstation: an embedded database with a month of believable work
// and a settings file pointing at it, both in a data folder of the user's.
class DemoWorkstation {
public:
    explicit DemoWorkstation(QString folder);

    static QString defaultFolder();
    QString databasePath() const;
    QString iniPath() const;

    // Makes the database and the settings file when they are missing.
    void prepare();

private:
    void writeSettings();

    QString folder_;
};

} // namespace torvek::app
