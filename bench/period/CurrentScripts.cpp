/*
 * Runs the trigger script and then the period procedures on the given attachment, both in one
 * transaction.
 */
#include "CurrentScripts.h"

#include "data/schema/DatabaseScripts.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Transaction.h"

#include <QDir>

namespace torvek::bench {

void CurrentScripts::install(fb::Attachment& attachment) {
    fb::Transaction transaction(attachment);
    fb::ScriptRunner runner(transaction);
    const data::DatabaseScripts scripts;
    for (const char* script : {"triggers.sql", "procedures/period.sql"})
        runner.run(
            data::DatabaseScripts::read(QDir(scripts.folder()).filePath(QLatin1String(script))),
            QLatin1String(script));
    // An exception from either script skips this commit, so the two are committed together or not
    // at all.
    transaction.commit();
}

} // namespace torvek::bench
