#include "CurrentScripts.h"

#include "data/DatabaseCreator.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Transaction.h"

namespace torvek::bench {

void CurrentScripts::install(fb::Attachment& attachment) {
    fb::Transaction transaction(attachment);
    fb::ScriptRunner runner(transaction);
    for (const char* script : {"sql/triggers.sql", "sql/procedures/period.sql"})
        runner.run(data::DatabaseCreator::readScript(QStringLiteral(":/") + QLatin1String(script)),
                   QLatin1String(script));
    transaction.commit();
}

} // namespace torvek::bench
