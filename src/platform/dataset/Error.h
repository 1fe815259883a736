#pragma once

#include <QString>

#include <exception>
#include <string>

namespace torvek::dataset {

// A dataset used against its rules: an unknown field or parameter, a value
// that does not fit its field, a change of a closed dataset's row, an order
// column that is not one of the dataset's fields.
class Error : public std::exception {
public:
    explicit Error(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_;
};

} // namespace torvek::dataset
