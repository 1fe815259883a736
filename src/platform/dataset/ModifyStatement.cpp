#include "ModifyStatement.h"

#include "Error.h"
#include "Field.h"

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
        if (const Field* field = fieldNamed(fields, name)) {
            bindings_.push_back({field->index(), false});
        } else if (const Field* stored = name.startsWith(oldPrefix)
                                             ? fieldNamed(fields, QStringView(name).sliced(4))
                                             : nullptr) {
            bindings_.push_back({stored->index(), true});
        } else {
            throw Error(
                QStringLiteral(
                    "Параметр :%1 не совпадает ни с одним полем набора данных (запрос «%2»)")
                    .arg(name, text.simplified()));
        }
    }
    statement_ = std::make_unique<fb::Statement>(transaction, sql.positionalText());
}

ModifyStatement::~ModifyStatement() = default;

void ModifyStatement::execute(const QVariant* current, const QVariant* stored) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const Binding& binding = bindings_[i];
        const QVariant* row = binding.old ? stored : current;
        if (row)
            statement_->setValue(static_cast<int>(i), row[binding.field]);
        else
            statement_->setNull(static_cast<int>(i));
    }
    statement_->execute();
}

} // namespace torvek::dataset
