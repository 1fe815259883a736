/*
 * Creates a uniquely named Firebird database when constructed, serves a test through short helper
 * calls, and drops the database when destroyed. Creation, upgrade, the helpers and the final drop
 * all connect through params(), so options_ and path_ must be set before the first of them. Each
 * helper that touches the database uses an attachment local to the call, so none is shared between
 * them.
 */
#include "TestDatabase.h"

#include "data/DatabaseCreator.h"
#include "data/schema/DatabaseScripts.h"
#include "data/schema/SchemaUpgrade.h"
#include "data/schema/SchemaVersion.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

namespace torvek::test {

namespace {

// An empty variable counts as unset.
QString env(const char* name, const char* fallback) {
    const QByteArray value = qgetenv(name);
    return value.isEmpty() ? QString::fromLatin1(fallback) : QString::fromLocal8Bit(value);
}

} // namespace

QString TestDatabase::serverHost() {
    return env("TORVEK_FB_HOST", "127.0.0.1") + QLatin1Char('/') + env("TORVEK_FB_PORT", "3057");
}

QString TestDatabase::serverPassword() {
    return env("TORVEK_FB_PASSWORD", "masterkey");
}

TestDatabase::TestDatabase() : TestDatabase(Options{}) {}

TestDatabase::TestDatabase(Options options) : options_(options) {
    const QString name = QStringLiteral("t-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (options_.where == Where::Embedded) {
        path_ = embeddedDir_.filePath(name);
    } else {
        const QString data = env("TORVEK_FB_DATA", "/tmp/torvek-fb/data");
        path_ = QDir(data).filePath(name);
    }
    // A suite that asked for a certain release, or for no schema, keeps what it asked for even
    // when the variable says "upgraded".
    const bool upgraded = options_.schema && options_.release == 0 &&
                          qEnvironmentVariable("TORVEK_TEST_DATABASE") == u"upgraded";
    if (options_.schema) {
        data::DatabaseCreator::Options creation;
        creation.demo = options_.demo;
        creation.synchronousWrites = false;
        // Release 0 leaves the creator's default scripts and version in place; an upgraded run
        // starts from release 1.
        const int release = upgraded ? 1 : options_.release;
        if (release > 0) {
            creation.scripts = releaseScripts(release);
            creation.version = release;
        }
        data::DatabaseCreator::create(params(), creation);
        if (upgraded)
            data::SchemaUpgrade::run(params(), {});
    } else {
        fb::Attachment::create(params()).detach();
    }
}

QString TestDatabase::releaseScripts(int release) {
    return QDir(data::DatabaseScripts().folder())
        .filePath(QStringLiteral("releases/%1").arg(release));
}

// Logins belong to the server rather than to this file, so dropping the database would leave them
// behind; they go first, and their transaction is committed and out of scope before
// dropDatabase(). An fb::Error becomes a warning, since an exception leaving a destructor would
// end the test program.
TestDatabase::~TestDatabase() {
    try {
        fb::Attachment attachment = fb::Attachment::attach(params());
        if (options_.where == Where::Server && !serverUsers_.isEmpty()) {
            fb::Transaction transaction(attachment);
            for (const QString& user : serverUsers_) {
                fb::Statement drop(transaction,
                                   QStringLiteral("DROP USER %1 USING PLUGIN Srp").arg(user));
                drop.execute();
            }
            transaction.commit();
        }
        attachment.dropDatabase();
    } catch (const fb::Error& error) {
        qWarning("Could not drop the test database %s: %s", qPrintable(path_), error.what());
    }
}

// A server database reads host/port:path, an embedded one is the bare path.
QString TestDatabase::database() const {
    return options_.where == Where::Embedded ? path_ : serverHost() + QLatin1Char(':') + path_;
}

// On the server an empty password is replaced by the private server's; embedded it is passed on
// empty.
fb::ConnectParams TestDatabase::params(const QString& user, const QString& password) const {
    fb::ConnectParams params;
    params.database = database();
    params.user = user;
    params.password =
        password.isEmpty() && options_.where == Where::Server ? serverPassword() : password;
    return params;
}

void TestDatabase::execute(const QStringList& statements) {
    fb::Attachment attachment = fb::Attachment::attach(params());
    fb::Transaction transaction(attachment);
    for (const QString& sql : statements) {
        fb::Statement statement(transaction, sql);
        statement.execute();
        // Commits after each statement so that the next can use what it made, such as an INSERT
        // into a table just created; the retained transaction stays usable for the loop.
        // Statements before a failing one therefore stay committed.
        transaction.commitRetaining();
    }
    transaction.commit();
}

QVariant TestDatabase::value(const QString& sql, const QVariantList& params) const {
    fb::Attachment attachment = fb::Attachment::attach(this->params());
    fb::Transaction transaction(attachment);
    fb::Statement statement(transaction, sql);
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
    statement.execute();
    return statement.fetch() ? statement.value(0) : QVariant();
}

int TestDatabase::schemaVersion() const {
    fb::Attachment attachment = fb::Attachment::attach(params());
    fb::Transaction transaction(attachment);
    return data::SchemaVersion::read(transaction);
}

void TestDatabase::createServerUser(const QString& user, const QString& password) {
    // User names are identifiers made by the tests themselves; the password is bound.
    fb::Attachment attachment = fb::Attachment::attach(params());
    fb::Transaction transaction(attachment);
    // CREATE USER takes its password only as a literal, so the block receives it as P and builds
    // the statement itself, doubling quotes: a'b becomes 'a''b'. P holds at most 64 characters.
    fb::Statement create(
        transaction, QStringLiteral("EXECUTE BLOCK (P VARCHAR(64) = ?) AS BEGIN "
                                    "EXECUTE STATEMENT 'CREATE OR ALTER USER %1 PASSWORD ''' "
                                    "|| REPLACE(:P, '''', '''''') || ''' USING PLUGIN Srp'; END")
                         .arg(user));
    create.setString(0, password);
    create.execute();
    transaction.commit();
    // Noted only after the commit, so the destructor does not try to drop a login whose creation
    // failed.
    serverUsers_ << user;
}

} // namespace torvek::test
