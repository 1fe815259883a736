#pragma once

#include <QString>

namespace torvek::updater {

// The program update is carried out by a separate updater program in the
// start directory; this program only notices that an update is waiting and
// hands over to it.
class ExternalUpdater {
public:
    static constexpr const char* programName = "Patch.exe";

    // An update waits when the file UpdExe/patch.rtp exists under the start directory.
    static bool pending(const QString& startDirectory);
    // Makes the start directory current and starts the updater there, detached.
    // False when it could not be started.
    static bool start(const QString& startDirectory);
};

} // namespace torvek::updater
