#pragma once

#include <QString>
#include <QStringList>

namespace torvek::data {

class Messages;

// The station's data folder holds what the station keeps between runs beside
// its database: the exchange folders UpdDB, UpdProc and UpdExe, the folder of
// refused mail, the updater with its patch.log, the script results
// dataset.txt and dataset.zip, and the default temporary folder. It is the
// user's data folder ($XDG_DATA_HOME/Torvek, by default ~/.local/share/Torvek)
// unless the settings name another (key laDataPath_Caption of section Main),
// so the station works the same whatever folder it was started from.
class StationFolder {
public:
    static QString defaultPath();
    // The folder the setting names, or the default one when it names none.
    static QString resolve(const QString& setting);

    explicit StationFolder(QString path) : path_(std::move(path)) {}
    const QString& path() const { return path_; }
    QString filePath(const QString& name) const;
    // Refused exchange mail, kept for the administrator to look at.
    QString rejectedFolder() const;
    QString temporaryFolder() const;

    // Makes the folder ready for a run: the folder and its temporary folder
    // made when missing, and a station's files found in the current folder
    // or the program's own folder taken over (below).
    void open(Messages& messages) const;

    // A station used to keep these files in the folder it was started from
    // (or the program's own folder). Found in one of `oldFolders`, they are
    // moved here once, and the user is told what moved; a file the data
    // folder already has stays where it was and is named too.
    void takeOver(const QStringList& oldFolders, Messages& messages) const;

private:
    QString path_;
};

} // namespace torvek::data
