#pragma once

namespace torvek::exchange {

class MailStation;

// Collects the POP3 mailbox of the mail settings and processes what came:
// the exchange messages are staged and applied, all others stay on the
// server. A refused connection or login changes nothing anywhere.
class AutoReceiveMail {
public:
    static constexpr const char* connectFailed = "Ошибка при приеме входящей почты.";
    static constexpr const char* loginRefused = "Ошибка аутентификации.";

    explicit AutoReceiveMail(MailStation& station) : station_(station) {}

    void run();

private:
    MailStation& station_;
};

} // namespace torvek::exchange
