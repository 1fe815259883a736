/*
 * Runs the benchmark's own parameterised statements: selectRows copies a whole result into memory,
 * and executeAndCommit commits a change at once.
 */
#include "Rows.h"

#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

namespace torvek::bench {

namespace {

void bind(fb::Statement& statement, const QVariantList& params) {
    // List position i goes to placeholder i, counted from 0, so the values have to come in the
    // order of the question marks.
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
}

} // namespace

std::vector<QVariantList> selectRows(fb::Transaction& transaction, const QString& sql,
                                     const QVariantList& params) {
    fb::Statement statement(transaction, sql);
    bind(statement, params);
    statement.execute();
    std::vector<QVariantList> rows;
    while (statement.fetch()) {
        QVariantList row;
        for (int i = 0; i < statement.columnCount(); ++i)
            row << statement.value(i);
        rows.push_back(std::move(row));
    }
    statement.close();
    return rows;
}

void executeAndCommit(fb::Transaction& transaction, const QString& sql,
                      const QVariantList& params) {
    {
        // The block destroys the statement before its work is committed.
        fb::Statement statement(transaction, sql);
        bind(statement, params);
        statement.execute();
    }
    transaction.commitRetaining();
}

} // namespace torvek::bench
