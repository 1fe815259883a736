/*
 * Runs parameterised selects and returns their first row. call checks the procedure name and
 * builds the SQL, query takes it ready-made, and both go through firstRow, which binds, executes,
 * reads and closes a statement kept in the map by its text.
 */
#include "StoredProc.h"

#include "platform/dataset/OrderLine.h"
#include "platform/fb/Statement.h"

#include <stdexcept>

namespace torvek::data {

StoredProc::StoredProc(fb::Transaction& transaction) : transaction_(transaction) {}

StoredProc::~StoredProc() = default;

void StoredProc::release() {
    statements_.clear();
}

fb::Statement& StoredProc::prepared(const QString& sql) {
    auto found = statements_.find(sql);
    // The statement is built before the map is touched, so one whose constructor throws leaves no
    // entry behind.
    if (found == statements_.end())
        found = statements_.emplace(sql, std::make_unique<fb::Statement>(transaction_, sql)).first;
    return *found->second;
}

ProcRow StoredProc::call(const QString& procedure, const QVariantList& inputs) {
    if (!dataset::OrderLine::isPlainIdentifier(procedure))
        throw std::invalid_argument(
            qPrintable(QStringLiteral("Недопустимое имя процедуры «%1»").arg(procedure)));
    QString sql = QStringLiteral("SELECT * FROM ") + procedure;
    if (!inputs.isEmpty()) {
        // Two inputs for procedure P give SELECT * FROM P(?, ?); with none the brackets are left
        // out.
        QStringList marks(inputs.size(), QStringLiteral("?"));
        sql += QLatin1Char('(') + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return firstRow(procedure, sql, inputs);
}

ProcRow StoredProc::query(const QString& sql, const QVariantList& params) {
    return firstRow(sql, sql, params);
}

ProcRow StoredProc::firstRow(const QString& source, const QString& sql,
                             const QVariantList& params) {
    fb::Statement& statement = prepared(sql);
    statement.clearParams();
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
    QStringList columns;
    QVariantList values;
    try {
        statement.execute();
        // Names are read before fetching so that an empty result still has its columns.
        for (int i = 0; i < statement.columnCount(); ++i)
            columns << statement.columnName(i);
        if (statement.fetch())
            for (int i = 0; i < statement.columnCount(); ++i)
                values << statement.value(i);
        statement.close();
    } catch (...) {
        // Closed on failure too, since the same statement serves the next call.
        statement.close();
        throw;
    }
    return ProcRow(source, columns, values);
}

} // namespace torvek::data
