#include "Station.h"

#include "platform/fb/Statement.h"

namespace torvek::test {

namespace {

void bind(fb::Statement& statement, const QVariantList& params) {
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
}

} // namespace

Station::Station()
    : attachment_(fb::Attachment::attach(database_.params())), transaction_(attachment_) {}

Station::~Station() {
    if (transaction_.isActive())
        transaction_.rollback();
    attachment_.detach();
}

void Station::execute(const QString& sql, const QVariantList& params) {
    {
        fb::Statement statement(transaction_, sql);
        bind(statement, params);
        statement.execute();
    }
    transaction_.commitRetaining();
}

QStringList Station::rows(const QString& sql, const QVariantList& params) {
    fb::Statement statement(transaction_, sql);
    bind(statement, params);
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
