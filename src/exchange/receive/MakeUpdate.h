#pragma once

namespace torvek::exchange {

class MailStation;

// Applies everything staged in the work folders, oldest message first:
// the scripts, then the daily reports (with one "Импорт данных завершен."
// after all of them and the session's data opened again), then the program
// updates; last, the external updater's patch.log goes to the administrator.
class MakeUpdate {
public:
    static constexpr const char* importDone = "Импорт данных завершен.";
    static constexpr const char* patchLogName = "patch.log";

    explicit MakeUpdate(MailStation& station) : station_(station) {}

    void run();

private:
    void reopenData();
    void sendPatchLog();

    MailStation& station_;
};

} // namespace torvek::exchange
