#pragma once

#include <QString>

namespace torvek::updater {

// The program update is carried out by a separate updater program kept in
// the station's data folder; this program only notices that an update is
// waiting and hands over to it.
class ExternalUpdater {
public:
    static constexpr const char* programName = "Patch.exe";

    // An update waits when the file UpdExe/patch.rtp exists in the station folder.
    static bool pending(const QString& stationFolder);
    // Makes the station folder current and starts the updater from it,
    // detached. False when it could not be started.
    static bool start(const QString& stationFolder);
};

} // namespace torvek::updater
