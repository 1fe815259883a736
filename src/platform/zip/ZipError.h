#pragma once

#include <QString>

#include <exception>
#include <string>

namespace torvek::zip {

// A failure to write or unpack an archive. `code` is libzip's error number
// (ZIP_ER_...), or 0 for a refusal of our own (an unsafe name, an entry
// over the size bound); `message` says what happened in words.
class ZipError : public std::exception {
public:
    enum class Kind {
        CannotOpen,    // the archive is missing, unreadable or not a zip archive
        WrongPassword, // the password does not open an entry
        Corrupt,       // truncated data, a bad checksum, a broken entry
        UnsafeName,    // an entry name with a folder part, "..", an absolute path or a link
        TooLarge,      // an entry larger than the size bound
        CannotWrite,   // a file of the archive or a target file cannot be written
    };

    ZipError(Kind kind, int code, QString message);

    Kind kind() const { return kind_; }
    int code() const { return code_; }
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    Kind kind_;
    int code_;
    QString message_;
    std::string what_;
};

} // namespace torvek::zip
