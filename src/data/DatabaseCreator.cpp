/*
 * Creates a Firebird database and fills it by running the creation scripts in the order the script
 * list gives, then records the schema version and commits. The attachment belongs to create: if
 * runScripts throws, the database is dropped and the same exception goes on to the caller.
 */
#include "DatabaseCreator.h"

#include "schema/DatabaseScripts.h"
#include "schema/SchemaVersion.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Transaction.h"

namespace torvek::data {

void DatabaseCreator::runScripts(fb::Attachment& attachment, const Options& options) {
    const DatabaseScripts scripts =
        options.scripts.isEmpty() ? DatabaseScripts() : DatabaseScripts(options.scripts);
    fb::Transaction transaction(attachment);
    fb::ScriptRunner runner(transaction);
    for (const QString& path : scripts.creation(options.demo)) {
        const QString name = scripts.name(path);
        // The callback holds name by reference, so it is valid only within this pass; the next
        // pass sets a new one before running its script.
        if (options.progress)
            runner.setProgress([&](int done, int total) { options.progress(name, done, total); });
        runner.run(DatabaseScripts::read(path), name);
    }
    const int version = options.version == 0 ? SchemaVersion::current() : options.version;
    if (version > 1)
        SchemaVersion::record(transaction, version);
    transaction.commit();
}

void DatabaseCreator::create(const fb::ConnectParams& params, const Options& options) {
    fb::Attachment attachment = fb::Attachment::create(params);
    try {
        runScripts(attachment, options);
    } catch (...) {
        // A half-made database is of no use to anyone.
        try {
            // A failed drop is swallowed, so that the rethrow below reports what went wrong in the
            // scripts and not in the cleanup.
            attachment.dropDatabase();
        } catch (const fb::Error&) {
        }
        throw;
    }
    // Detached first, because setForcedWrites works from the connection parameters and not from
    // this attachment. Coming last, it also leaves the scripts' work done before it is called.
    attachment.detach();
    if (options.synchronousWrites)
        fb::Attachment::setForcedWrites(params, true);
}

} // namespace torvek::data
