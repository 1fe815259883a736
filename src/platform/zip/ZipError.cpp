/*
 * Keeps the message as a std::string too, so what() can return a lasting pointer.
 */
#include "ZipError.h"

namespace torvek::zip {

ZipError::ZipError(Kind kind, int code, QString message)
    : kind_(kind), code_(code), message_(std::move(message)), what_(message_.toStdString()) {}

} // namespace torvek::zip
