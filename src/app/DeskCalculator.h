#pragma once

#include <QString>

namespace torvek::app {

// The arithmetic of the desk calculator: digits build the entry, an
// operation applies the pending one to the running result (left to right,
// as on a desk calculator), equals shows the result, C starts afresh.
// Dividing by zero shows an error until the next key.
class DeskCalculator {
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    void digit(int value);
    void point();
    void operation(Operation next);
    void equals();
    void clear();

    QString display() const { return display_; }
    bool failed() const { return failed_; }

private:
    void apply();
    void beginEntry();

    double result_ = 0;
    Operation pending_ = Operation::None;
    QString display_ = QStringLiteral("0");
    bool entering_ = false;
    bool failed_ = false;
};

} // namespace torvek::app
