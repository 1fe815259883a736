/*
 * Carries out a test's SQL on one attachment and one transaction. Each statement is a local object
 * that is bound by position, executed and dropped within the call. insert and sequentialReads both
 * go through single, and so through select. Of these three only sequentialReads commits; other
 * changes wait for the caller's commit().
 */
#include "DatabaseSession.h"

#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <QStringList>

namespace torvek::test {

namespace {

void bind(fb::Statement& statement, const QVariantList& params) {
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
}

} // namespace

DatabaseSession::DatabaseSession(const fb::ConnectParams& params, fb::Transaction::Options options)
    : attachment_(fb::Attachment::attach(params)),
      transaction_(std::make_unique<fb::Transaction>(attachment_, options)) {}

// The transaction runs on the attachment, so it must go first. Member order alone would not ensure
// that, because detach() in this body runs before any member is destroyed.
DatabaseSession::~DatabaseSession() {
    transaction_.reset();
    attachment_.detach();
}

QList<QVariantMap> DatabaseSession::select(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*transaction_, sql);
    bind(statement, params);
    statement.execute();
    QList<QVariantMap> rows;
    while (statement.fetch()) {
        QVariantMap row;
        // Column names become map keys, so of two columns with the same name only the later value
        // survives.
        for (int i = 0; i < statement.columnCount(); ++i)
            row.insert(statement.columnName(i), statement.value(i));
        rows << row;
    }
    return rows;
}

QVariantMap DatabaseSession::single(const QString& sql, const QVariantList& params) {
    const QList<QVariantMap> rows = select(sql, params);
    if (rows.size() != 1)
        throw fb::Error::client(QStringLiteral("%1 rows from %2").arg(rows.size()).arg(sql));
    return rows.first();
}

void DatabaseSession::execute(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*transaction_, sql);
    bind(statement, params);
    statement.execute();
}

int DatabaseSession::insert(const QString& table, const QVariantMap& values) {
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    // keys() and values() both follow key order, so columns and marks line up: {NAIM: x, KG: y}
    // gives "KG, NAIM" and binds y, then x. The table needs an IDNUM column.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING IDNUM")
                            .arg(table, values.keys().join(u", "), marks.join(u", "));
    return single(sql, values.values()).value(QStringLiteral("IDNUM")).toInt();
}

qint64 DatabaseSession::sequentialReads() {
    commit();
    const qint64 reads =
        single(QStringLiteral("SELECT COALESCE(SUM(r.MON$RECORD_SEQ_READS), 0) AS READS "
                              "FROM MON$ATTACHMENTS a "
                              "JOIN MON$TABLE_STATS t ON t.MON$STAT_ID = a.MON$STAT_ID "
                              "JOIN MON$RECORD_STATS r ON r.MON$STAT_ID = t.MON$RECORD_STAT_ID "
                              "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                              "AND t.MON$TABLE_NAME NOT STARTING WITH 'RDB$' "
                              "AND t.MON$TABLE_NAME NOT STARTING WITH 'MON$'"))
            .value(QStringLiteral("READS"))
            .toLongLong();
    commit();
    return reads;
}

} // namespace torvek::test
