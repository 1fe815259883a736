#include "CurrentScripts.h"

#include "data/DatabaseCreator.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <stdexcept>

namespace torvek::bench {

namespace {

// The schema script creates its triggers once; an existing database takes
// the same text as a replacement.
QString balanceStampTrigger() {
    const QString head = QStringLiteral("CREATE TRIGGER OSTATKY_STAMP ");
    const auto pieces = fb::ScriptRunner::split(
        data::DatabaseCreator::readScript(QStringLiteral(":/sql/schema.sql")));
    for (const fb::ScriptRunner::Piece& piece : pieces) {
        const qsizetype at = piece.text.indexOf(head);
        if (at >= 0)
            return QStringLiteral("CREATE OR ALTER TRIGGER ") + piece.text.mid(at + 15);
    }
    throw std::runtime_error("the schema script has no OSTATKY_STAMP trigger");
}

} // namespace

void CurrentScripts::install(fb::Attachment& attachment) {
    fb::Transaction transaction(attachment);
    fb::ScriptRunner(transaction)
        .run(data::DatabaseCreator::readScript(QStringLiteral(":/sql/procedures/period.sql")),
             QStringLiteral("sql/procedures/period.sql"));
    fb::Statement trigger(transaction, balanceStampTrigger());
    trigger.execute();
    transaction.commit();
}

} // namespace torvek::bench
