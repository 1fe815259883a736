#pragma once

#include <QString>

namespace torvek::mail {

// Why the last transport step failed.
struct MailError {
    enum class Kind {
        None,
        ConnectionFailed, // server unreachable, refused, timed out or broke off
        LoginRefused,     // the server did not accept the account and password
        TlsRequired,      // the settings require STARTTLS and the server does not offer it
        Refused,          // the server refused a step (sender, recipient, message, command)
        NotConnected,     // a step that needs a connection was asked without one
        Invalid           // the message lacks a sender or recipients
    };

    Kind kind = Kind::None;
    QString text; // for the user: the server's reply or the failure's own text

    explicit operator bool() const { return kind != Kind::None; }
};

} // namespace torvek::mail
