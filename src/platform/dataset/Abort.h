#pragma once

#include <exception>

namespace torvek::dataset {

// Thrown by an event handler to refuse the operation that raised the event,
// after the handler has said why (or silently). The dataset catches it: the
// operation stops and the row stays as it was.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation refused"; }
};

} // namespace torvek::dataset
