#pragma once

#include "ParameterizedSql.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace torvek::fb {
class Statement;
class Transaction;
} // namespace torvek::fb

namespace torvek::dataset {

class Field;

// A dataset's fixed insert, update or delete statement. `:NAME` takes the
// value of the field NAME as typed, `:OLD_NAME` the value of field NAME as it
// was fetched (or last written), so a row is found by its old IDNUM even when
// the IDNUM field was edited. Any other name is refused when the statement is
// prepared.
class ModifyStatement {
public:
    ModifyStatement(fb::Transaction& transaction, const QString& text,
                    const std::vector<std::unique_ptr<Field>>& fields);
    ~ModifyStatement();
    ModifyStatement(const ModifyStatement&) = delete;
    ModifyStatement& operator=(const ModifyStatement&) = delete;

    // `current` and `stored` hold one value per field; `stored` is null for a
    // new row, whose old values are all null.
    void execute(const QVariant* current, const QVariant* stored);

private:
    // The value type a field holds once typed, bound with its own setter; a
    // value of another type goes through Statement::setValue.
    enum class Kind { Text, Integer, Double, DateTime, Other };

    struct Binding {
        int field;
        bool old;
        Kind kind;
    };

    static Kind kindOf(const Field& field);
    void bind(int index, Kind kind, const QVariant& value);

    std::vector<Binding> bindings_;
    std::unique_ptr<fb::Statement> statement_;
};

} // namespace torvek::dataset
