/*
 * Turns a query's result into a list of rows keyed by column name. The procedure form only builds
 * the SQL text, one placeholder per input, and hands it to the general form, which binds, executes
 * and copies every row into memory before closing the statement.
 */
#include "reports/documents/ProcedureRows.h"

#include "platform/dataset/OrderLine.h"
#include "platform/fb/Statement.h"

#include <stdexcept>

namespace torvek::reports {

RowList ProcedureRows::read(fb::Transaction& transaction, const QString& procedure,
                            const QVariantList& inputs) {
    // The name is spliced into the SQL text, since a placeholder cannot stand for an identifier;
    // hence the check comes before the text is built.
    if (!dataset::OrderLine::isPlainIdentifier(procedure))
        throw std::invalid_argument(
            qPrintable(QStringLiteral("Недопустимое имя процедуры «%1»").arg(procedure)));
    const QStringList marks(inputs.size(), QStringLiteral("?"));
    return select(
        transaction,
        QStringLiteral("SELECT * FROM %1(%2)").arg(procedure, marks.join(QStringLiteral(", "))),
        inputs);
}

RowList ProcedureRows::select(fb::Transaction& transaction, const QString& sql,
                              const QVariantList& inputs) {
    fb::Statement statement(transaction, sql);
    for (qsizetype i = 0; i < inputs.size(); ++i)
        statement.setValue(int(i), inputs.at(i));
    statement.execute();
    QStringList columns;
    for (int i = 0; i < statement.columnCount(); ++i)
        columns << statement.columnName(i);
    RowList rows;
    while (statement.fetch()) {
        Row row;
        for (int i = 0; i < columns.size(); ++i)
            row.insert(columns.at(i), statement.value(i));
        rows << row;
    }
    statement.close();
    return rows;
}

} // namespace torvek::reports
