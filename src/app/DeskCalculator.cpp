/*
 * Works as a small state machine over the displayed text, which doubles as the entry being typed.
 * Digits and the point edit that text; an operation or equals turns it into a number and folds it
 * into the running result. For 2 + 3 × 4 the second operation key already shows 5, and equals
 * gives 20.
 */
#include "DeskCalculator.h"

#include <cmath>

namespace torvek::app {

namespace {

constexpr int maxDigits = 15;

QString shown(double value) {
    // Avoid "-0" after subtracting equal numbers.
    return QString::number(value == 0 ? 0.0 : value, 'g', maxDigits);
}

} // namespace

void DeskCalculator::beginEntry() {
    // After an error the first digit or point starts from a clean state. Operation and equals keys
    // are ignored until then.
    if (failed_)
        clear();
    if (!entering_) {
        display_ = QStringLiteral("0");
        entering_ = true;
    }
}

void DeskCalculator::digit(int value) {
    beginEntry();
    // The point is not counted but a leading zero is: "0.5" uses two of the fifteen digits.
    // Further digits are dropped silently.
    if (display_.size() - display_.count(QLatin1Char('.')) >= maxDigits)
        return;
    if (display_ == QStringLiteral("0"))
        display_ = QString::number(value);
    else
        display_ += QString::number(value);
}

void DeskCalculator::point() {
    beginEntry();
    if (!display_.contains(QLatin1Char('.')))
        display_ += QLatin1Char('.');
}

void DeskCalculator::apply() {
    const double entry = display_.toDouble();
    switch (pending_) {
    case Operation::None:
        // With nothing pending the displayed number itself becomes the result. This is how the
        // first operand gets in, and how a result shown by equals is carried into the next
        // operation.
        result_ = entry;
        break;
    case Operation::Add:
        result_ += entry;
        break;
    case Operation::Subtract:
        result_ -= entry;
        break;
    case Operation::Multiply:
        result_ *= entry;
        break;
    case Operation::Divide:
        if (entry == 0) {
            failed_ = true;
            display_ = QStringLiteral("Ошибка: деление на ноль");
            return;
        }
        result_ /= entry;
        break;
    }
    if (!std::isfinite(result_)) {
        failed_ = true;
        display_ = QStringLiteral("Ошибка: переполнение");
        return;
    }
    // The result goes on as shown, so 0.1 + 0.2 − 0.3 gives 0 as on paper.
    display_ = shown(result_);
    result_ = display_.toDouble();
}

void DeskCalculator::operation(Operation next) {
    if (failed_)
        return;
    // A second operation key in a row only replaces the first.
    if (entering_ || pending_ == Operation::None)
        apply();
    entering_ = false;
    // apply may just have failed; a pending operation must not survive that.
    pending_ = failed_ ? Operation::None : next;
}

void DeskCalculator::equals() {
    if (failed_)
        return;
    if (entering_ || pending_ == Operation::None)
        apply();
    pending_ = Operation::None;
    entering_ = false;
}

void DeskCalculator::clear() {
    result_ = 0;
    pending_ = Operation::None;
    display_ = QStringLiteral("0");
    entering_ = false;
    failed_ = false;
}

} // namespace torvek::app
