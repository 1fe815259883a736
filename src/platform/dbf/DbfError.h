#pragma once

#include <QString>

#include <exception>
#include <string>

namespace torvek::dbf {

// A dBASE table that cannot be created, opened, read or written as asked: a
// missing or foreign file, fields the caller needs that the table lacks, a
// value that does not fit its field. The message names the file, the field
// and the record (counted from 1) where they matter, in the user's words.
class DbfError : public std::exception {
public:
    explicit DbfError(QString message)
        : message_(std::move(message)), what_(message_.toStdString()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

} // namespace torvek::dbf
