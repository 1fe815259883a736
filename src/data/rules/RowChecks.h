#pragma once

#include <QString>
#include <QVariant>

namespace torvek::dataset {
class Dataset;
}

namespace torvek::data {

class RuleContext;

// The checks a rule makes on the row being posted. Text is read without
// surrounding blanks; a null number reads as 0. A failed check refuses the
// post with its message.
class RowChecks {
public:
    RowChecks(const RuleContext& context, dataset::Dataset& row) : context_(context), row_(row) {}

    dataset::Dataset& row() const { return row_; }
    const RuleContext& context() const { return context_; }

    QString text(const QString& field) const;
    double number(const QString& field) const;
    bool isNull(const QString& field) const;
    void set(const QString& field, const QVariant& value) const;

    [[noreturn]] void refuse(const QString& message) const;
    void filled(const QString& field, const QString& message) const;
    // Shorter than `width`: the prefix, the width, "-значным".
    void width(const QString& field, int width, const QString& prefix) const;
    void code(const QString& field, int width, const QString& emptyMessage,
              const QString& widthPrefix) const;
    void nonZero(const QString& field, const QString& message) const;
    void present(const QString& field, const QString& message) const;
    void differ(const QString& field, const QString& other, const QString& message) const;

private:
    const RuleContext& context_;
    dataset::Dataset& row_;
};

} // namespace torvek::data
