/*
 * Builds three parameterised statements from a table name and its column list: column NAIM gives
 * the value :NAIM and the assignment NAIM = :NAIM.
 */
#include "TableStatements.h"

namespace torvek::data {

// The list must not be empty, or the SQL would carry a dangling comma, and must not name IDNUM,
// which the insert adds itself.
TableStatements TableStatements::forTable(const QString& table, const QStringList& written) {
    QStringList values;
    QStringList assignments;
    for (const QString& column : written) {
        values << QLatin1Char(':') + column;
        assignments << column + QStringLiteral(" = :") + column;
    }
    const QString separator = QStringLiteral(",\n  ");
    TableStatements statements;
    statements.insert =
        QStringLiteral("INSERT INTO %1 (IDNUM, %2)\nVALUES (:IDNUM, %3)")
            .arg(table, written.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    statements.update = QStringLiteral("UPDATE %1 SET\n  %2\nWHERE IDNUM = :OLD_IDNUM")
                            .arg(table, assignments.join(separator));
    statements.remove = QStringLiteral("DELETE FROM %1 WHERE IDNUM = :OLD_IDNUM").arg(table);
    return statements;
}

} // namespace torvek::data
