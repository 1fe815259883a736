/*
 * Turns a statement text with named parameters into one prepared statement that can be run for row
 * after row. The constructor settles, for every `?`, which field it reads, from which of the two
 * rows, and which setter suits it. Running the statement then only walks that list and needs no
 * name lookup. Entry i of the list belongs to parameter i, so the list must keep the order in
 * which the parser met the names.
 */
#include "ModifyStatement.h"

#include "Error.h"
#include "Field.h"
#include "VariantType.h"

#include "platform/fb/Statement.h"

namespace torvek::dataset {

namespace {

const Field* fieldNamed(const std::vector<std::unique_ptr<Field>>& fields, QStringView name) {
    for (const auto& field : fields)
        if (field->name().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

} // namespace

ModifyStatement::ModifyStatement(fb::Transaction& transaction, const QString& text,
                                 const std::vector<std::unique_ptr<Field>>& fields) {
    const ParameterizedSql sql = ParameterizedSql::parse(text);
    const QLatin1String oldPrefix("OLD_");
    for (const QString& name : sql.positionNames()) {
        // The whole name is tried before the prefix is considered. With a field IDNUM,
        // `:OLD_IDNUM` reads the stored row, but if the dataset has a field really called
        // OLD_IDNUM, that field's current value wins.
        if (const Field* field = fieldNamed(fields, name)) {
            bindings_.push_back({field->index(), false, kindOf(*field)});
        } else if (const Field* stored = name.startsWith(oldPrefix)
                                             ? fieldNamed(fields, QStringView(name).sliced(4))
                                             : nullptr) {
            bindings_.push_back({stored->index(), true, kindOf(*stored)});
        } else {
            throw Error(
                QStringLiteral(
                    "Параметр :%1 не совпадает ни с одним полем набора данных (запрос «%2»)")
                    .arg(name, text.simplified()));
        }
    }
    // Reached only when every name has been resolved, so an unknown name throws before a Statement
    // is constructed.
    statement_ = std::make_unique<fb::Statement>(transaction, sql.positionalText());
}

ModifyStatement::~ModifyStatement() = default;

void ModifyStatement::execute(const QVariant* current, const QVariant* stored) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& binding = bindings_[i];
        const QVariant* row = binding.old ? stored : current;
        // A null row makes each parameter that reads it null. This holds for `current` as well as
        // for `stored`.
        if (row)
            bind(static_cast<int>(i), binding.kind, row[binding.field]);
        else
            statement_->setNull(static_cast<int>(i));
    }
    statement_->execute();
}

// Worked out once per parameter in the constructor, so execute does not ask the field again.
ModifyStatement::Kind ModifyStatement::kindOf(const Field& field) {
    switch (field.type()) {
    case fb::ColumnType::Text:
        return Kind::Text;
    case fb::ColumnType::Integer:
        return Kind::Integer;
    case fb::ColumnType::Double:
        return Kind::Double;
    case fb::ColumnType::DateTime:
        return Kind::DateTime;
    default:
        return Kind::Other;
    }
}

// The same as Statement::setValue for a value of the expected type, without
// looking the type up again and without a converting copy.
void ModifyStatement::bind(int index, Kind kind, const QVariant& value) {
    const void* data = value.constData();
    // A null value reports UnknownType here, so none of the casts below is tried and setValue
    // receives it. Each cast is valid only because the held type was compared exactly; an Int in a
    // Double field also goes to setValue.
    const int type = heldTypeId(value);
    if (kind == Kind::Text && type == QMetaType::QString)
        return statement_->setString(index, *static_cast<const QString*>(data));
    if (kind == Kind::Integer && type == QMetaType::Int)
        return statement_->setInt(index, *static_cast<const int*>(data));
    if (kind == Kind::Double && type == QMetaType::Double)
        return statement_->setDouble(index, *static_cast<const double*>(data));
    if (kind == Kind::DateTime && type == QMetaType::QDateTime)
        return statement_->setDateTime(index, *static_cast<const QDateTime*>(data));
    statement_->setValue(index, value);
}

} // namespace torvek::dataset
