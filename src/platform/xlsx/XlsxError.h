#pragma once

#include <QString>

#include <exception>
#include <string>

namespace torvek::xlsx {

// A template that cannot be read or filled, or a workbook that cannot be
// written. The message names the file and, where there is one, the cell or
// the range, in the user's words.
class XlsxError : public std::exception {
public:
    explicit XlsxError(QString message)
        : message_(std::move(message)), what_(message_.toStdString()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

} // namespace torvek::xlsx
