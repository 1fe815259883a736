/*
 * Carries a database from its recorded schema version to the program's, one script file at a time.
 * run reads the version, refuses databases it cannot upgrade, then hands the files of each version
 * in between to runStep, which splits a file into parts and gives each its own transaction. remake
 * follows with the scripts that are run again at every upgrade and records the new version last.
 * Until that record is written, an interrupted upgrade starts again from the old version and
 * relies on SCHEMA_STEPS to pass over the parts already done.
 */
#include "SchemaUpgrade.h"

#include "DatabaseScripts.h"
#include "SchemaVersion.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QFileInfo>

namespace torvek::data {

namespace {

bool anyRow(fb::Transaction& transaction, const QString& sql) {
    fb::Statement statement(transaction, sql);
    statement.execute();
    return statement.fetch();
}

// The first step of version 2 makes the table of steps, so it cannot record
// itself in its own transaction: its record follows in the next one. Until
// the table holds a record or the database its version, that step may run
// again (it makes the still empty tables anew).
bool stepsRecordable(fb::Transaction& transaction) {
    // The table check must come first: in Firebird a SELECT that names a missing table is an
    // error, not an empty result.
    return SchemaVersion::tableExists(transaction, "SCHEMA_STEPS") &&
           (anyRow(transaction, QStringLiteral("SELECT FIRST 1 1 FROM SCHEMA_STEPS")) ||
            anyRow(transaction, QStringLiteral("SELECT FIRST 1 1 FROM SCHEMA_VERSION")));
}

// A part is known by version, bare file name and its number counted from 1. Renaming a script, or
// moving a COMMIT inside it, changes what the stored records refer to in databases that are partly
// upgraded.
bool stepDone(fb::Transaction& transaction, int version, const QString& step, int part) {
    fb::Statement done(transaction, QStringLiteral("SELECT 1 FROM SCHEMA_STEPS "
                                                   "WHERE VERSION = ? AND STEP = ? AND PART = ?"));
    done.setInt(0, version);
    done.setString(1, step);
    done.setInt(2, part);
    done.execute();
    return done.fetch();
}

void recordStep(fb::Transaction& transaction, int version, const QString& step, int part) {
    fb::Statement record(transaction,
                         QStringLiteral("INSERT INTO SCHEMA_STEPS (VERSION, STEP, PART, IDUSER, "
                                        "DATE_M) VALUES (?, ?, ?, CURRENT_USER, 'NOW')"));
    record.setInt(0, version);
    record.setString(1, step);
    record.setInt(2, part);
    record.execute();
}

} // namespace

QString SchemaUpgrade::newerText(int databaseVersion) {
    return QStringLiteral("База данных новее программы: версия схемы базы данных %1, а программа "
                          "работает с версией %2. Установите новую версию программы.")
        .arg(databaseVersion)
        .arg(SchemaVersion::current());
}

// Only references are kept, so the attachment, scripts and options must outlive the object; run
// holds all three for its whole length.
SchemaUpgrade::SchemaUpgrade(fb::Attachment& attachment, const DatabaseScripts& scripts,
                             const Options& options)
    : attachment_(attachment), scripts_(scripts), options_(options) {}

void SchemaUpgrade::report(const QString& line) const {
    // The callback is optional, and calling an empty std::function would throw.
    if (options_.report)
        options_.report(line);
}

SchemaUpgrade::Result SchemaUpgrade::run(const fb::ConnectParams& params, const Options& options) {
    const DatabaseScripts scripts =
        options.scripts.isEmpty() ? DatabaseScripts() : DatabaseScripts(options.scripts);
    fb::Attachment attachment = fb::Attachment::attach(params);
    Result result{0, SchemaVersion::current()};
    {
        // The version is read in a transaction of its own, which goes out of scope before the
        // steps begin to alter tables.
        fb::Transaction transaction(attachment);
        result.from = SchemaVersion::read(transaction);
    }
    if (result.from == 0)
        throw fb::Error::client(
            QStringLiteral("В базе данных %1 нет таблиц рабочего места").arg(params.database));
    if (result.from > result.to)
        throw fb::Error::client(newerText(result.from));
    SchemaUpgrade upgrade(attachment, scripts, options);
    upgrade.report(QStringLiteral("Версия схемы базы данных: %1, программы: %2")
                       .arg(result.from)
                       .arg(result.to));
    // Equal versions end here, so remake does not run for a database that is already current.
    if (result.from == result.to)
        return result;
    // The database's own version is skipped: from 1 to 3 runs the files of version 2, then those
    // of version 3.
    for (int version = result.from + 1; version <= result.to; ++version)
        for (const QString& path : scripts.upgradeSteps(version))
            upgrade.runStep(version, path);
    upgrade.remake();
    attachment.detach();
    upgrade.report(QStringLiteral("База данных обновлена до версии %1").arg(result.to));
    return result;
}

void SchemaUpgrade::runStep(int version, const QString& path) {
    const QString step = QFileInfo(path).fileName();
    const QString name = scripts_.name(path);
    const QList<QList<fb::ScriptRunner::Piece>> parts =
        fb::ScriptRunner::parts(DatabaseScripts::read(path));
    for (int part = 1; part <= parts.size(); ++part) {
        const QString title =
            parts.size() == 1 ? name : QStringLiteral("%1, часть %2").arg(name).arg(part);
        fb::Transaction transaction(attachment_);
        // Asked anew for each part, because an earlier part may have made the table. On a version
        // 1 database the first part finds it not recordable; once that part's record is committed,
        // the second part finds a row and takes the ordinary path.
        const bool recordable = stepsRecordable(transaction);
        if (recordable && stepDone(transaction, version, step, part)) {
            report(title + QStringLiteral(": сделано раньше"));
            // The transaction is left without a commit, as it has only read.
            continue;
        }
        report(title);
        fb::ScriptRunner(transaction).runTogether(parts[part - 1], name);
        // Work and record share one commit, so neither can be in the database without the other.
        if (recordable) {
            recordStep(transaction, version, step, part);
            transaction.commit();
        } else {
            // The new table has to be committed before a statement can use it. If the upgrade
            // stops between the two commits, no record exists and the part runs again next time.
            transaction.commit();
            fb::Transaction next(attachment_);
            recordStep(next, version, step, part);
            next.commit();
        }
    }
}

void SchemaUpgrade::remake() {
    fb::Transaction transaction(attachment_);
    fb::ScriptRunner runner(transaction);
    for (const QString& path : scripts_.remade()) {
        const QString name = scripts_.name(path);
        report(name);
        runner.run(DatabaseScripts::read(path), name);
    }
    // Recorded after the last script, so an exception from any of them leaves the old version in
    // place and the next run comes through here again.
    SchemaVersion::record(transaction);
    transaction.commit();
}

} // namespace torvek::data
