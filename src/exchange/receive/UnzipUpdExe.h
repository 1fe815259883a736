#pragma once

#include <QString>

namespace torvek::exchange {

class MailStation;

// Unpacks a received program update into UpdExe when the administrator's
// signature verifies, and raises the update-arrived flag, so that the
// start-up hands over to the external updater. The archive goes after one
// attempt, whatever its outcome.
class UnzipUpdExe {
public:
    static constexpr const char* arrived =
        "Поступило обновление иcполняемого файла АРМа. Сейчас будет запущен процесс обновления";

    explicit UnzipUpdExe(MailStation& station) : station_(station) {}

    void run(const QString& archivePath);

private:
    MailStation& station_;
};

} // namespace torvek::exchange
