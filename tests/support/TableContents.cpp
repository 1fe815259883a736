/*
 * Lists the columns of each persistent table, and boils the rows of given columns down to a count
 * and a digest per table. Passing one result of columns() to fingerprints() for two states of a
 * database makes the two comparable, since both digests then cover the same columns in the same
 * order. Each call works on an attachment of its own.
 */
#include "TableContents.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QCryptographicHash>

namespace torvek::test {

QMap<QString, QStringList> TableContents::columns(const fb::ConnectParams& params) {
    fb::Attachment attachment = fb::Attachment::attach(params);
    fb::Transaction transaction(attachment);
    fb::Statement statement(
        transaction,
        QStringLiteral("SELECT TRIM(rf.RDB$RELATION_NAME), TRIM(rf.RDB$FIELD_NAME) "
                       "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r "
                       "ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
                       "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 AND r.RDB$RELATION_TYPE = 0 "
                       "ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION"));
    statement.execute();
    QMap<QString, QStringList> result;
    while (statement.fetch())
        result[statement.asString(0)] << statement.asString(1);
    return result;
}

QMap<QString, QString> TableContents::fingerprints(const fb::ConnectParams& params,
                                                   const QMap<QString, QStringList>& columns) {
    fb::Attachment attachment = fb::Attachment::attach(params);
    fb::Transaction transaction(attachment);
    QMap<QString, QString> result;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        // Table and column names come from the system tables, not from input.
        const QString list = it.value().join(QStringLiteral(", "));
        // For three columns this gives ORDER BY 1,2,3. Without an order, equal tables could arrive
        // in different row orders and hash differently.
        QStringList order;
        for (qsizetype i = 1; i <= it.value().size(); ++i)
            order << QString::number(i);
        fb::Statement statement(
            transaction,
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(list, it.key(), order.join(u',')));
        statement.execute();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        int rows = 0;
        while (statement.fetch()) {
            ++rows;
            for (int i = 0; i < statement.columnCount(); ++i) {
                // The leading \x01 keeps NULL apart from an empty text and from the word "null".
                // The toUtf8() bytes behind the view live until addData() returns.
                hash.addData(statement.isNull(i) ? QByteArrayView("\x01null")
                                                 : QByteArrayView(statement.asString(i).toUtf8()));
                // Ends the value; without it "ab","c" and "a","bc" would hash alike.
                hash.addData(QByteArrayView("\x1f"));
            }
            hash.addData(QByteArrayView("\x1e"));
        }
        result.insert(it.key(), QStringLiteral("rows %1, sha1 %2")
                                    .arg(rows)
                                    .arg(QString::fromLatin1(hash.result().toHex())));
    }
    return result;
}

} // namespace torvek::test
