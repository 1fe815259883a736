/*
 * Gives tests a database with an open session, runs SQL on it and returns selected rows as text
 * for comparing.
 */
#include "Station.h"

#include "platform/fb/Statement.h"

namespace torvek::test {

// database_ has to be constructed before session_, which opens with its parameters; the
// declaration order in the header decides that.
Station::Station() : session_(database_.params()) {}

void Station::execute(const QString& sql, const QVariantList& params) {
    session_.execute(sql, params);
    session_.commit();
}

// NULL gets a marker of its own, so it differs from an empty string; 17 significant digits keep
// unequal doubles apart.
QStringList Station::rows(const QString& sql, const QVariantList& params) {
    fb::Statement statement(transaction(), sql);
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
    statement.execute();
    QStringList result;
    while (statement.fetch()) {
        QStringList values;
        for (int i = 0; i < statement.columnCount(); ++i)
            if (statement.isNull(i))
                values << QStringLiteral("<null>");
            else if (statement.columnType(i) == fb::ColumnType::Double)
                values << QString::number(statement.asDouble(i), 'g', 17);
            else
                values << statement.asString(i);
        result << values.join(u'|');
    }
    return result;
}

int Station::count(const QString& table) {
    return rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toInt();
}

} // namespace torvek::test
