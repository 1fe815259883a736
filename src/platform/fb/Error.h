#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace Firebird {
class IStatus;
}

namespace torvek::fb {

// A failure reported by the Firebird client or server: the SQLCODE, the
// engine's error codes (isc_... numbers) and the server's message text as the
// server worded it.
class Error : public std::exception {
public:
    Error(int sqlcode, std::vector<std::intptr_t> engineCodes, QString message);

    // Builds the error from a failed status; the status vector is copied.
    static Error fromStatus(Firebird::IStatus* status);
    // An error found by the client before anything reached the server.
    static Error client(const QString& message) { return Error(0, {}, message); }

    int sqlcode() const { return sqlcode_; }
    const std::vector<std::intptr_t>& engineCodes() const { return engineCodes_; }
    bool hasEngineCode(std::intptr_t code) const;
    const QString& message() const { return message_; }

    const char* what() const noexcept override { return what_.c_str(); }

private:
    int sqlcode_;
    std::vector<std::intptr_t> engineCodes_;
    QString message_;
    std::string what_;
};

} // namespace torvek::fb
