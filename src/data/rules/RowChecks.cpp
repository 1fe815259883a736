/*
 * Reads, tests and writes the fields of one row by name. Each failed test ends in refuse(), which
 * throws, so a check that returns has passed and the lines after it may rely on that.
 */
#include "RowChecks.h"

#include "RuleContext.h"

#include "platform/dataset/Dataset.h"

namespace torvek::data {

QString RowChecks::text(const QString& field) const {
    return row_.value(field).toString().trimmed();
}

double RowChecks::number(const QString& field) const {
    return row_.value(field).toDouble();
}

bool RowChecks::isNull(const QString& field) const {
    return row_.value(field).isNull();
}

void RowChecks::set(const QString& field, const QVariant& value) const {
    row_.setValue(field, value);
}

void RowChecks::refuse(const QString& message) const {
    context_.refuse(message);
}

void RowChecks::filled(const QString& field, const QString& message) const {
    if (text(field).isEmpty())
        refuse(message);
}

// Sets a minimum only: with a width of 6, 12345 is refused and 1234567 passes.
void RowChecks::width(const QString& field, int width, const QString& prefix) const {
    if (text(field).size() < width)
        refuse(prefix + QString::number(width) + QStringLiteral("-значным"));
}

void RowChecks::code(const QString& field, int width, const QString& emptyMessage,
                     const QString& widthPrefix) const {
    // Emptiness goes first, or a blank code would get the width message.
    filled(field, emptyMessage);
    this->width(field, width, widthPrefix);
}

void RowChecks::nonZero(const QString& field, const QString& message) const {
    if (number(field) == 0)
        refuse(message);
}

void RowChecks::present(const QString& field, const QString& message) const {
    if (isNull(field))
        refuse(message);
}

void RowChecks::differ(const QString& field, const QString& other, const QString& message) const {
    if (text(field) == text(other))
        refuse(message);
}

} // namespace torvek::data
