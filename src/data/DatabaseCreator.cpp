#include "DatabaseCreator.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Transaction.h"

#include <QDir>
#include <QFile>

namespace torvek::data {

QStringList DatabaseCreator::scripts(bool demo) {
    QStringList paths{QStringLiteral(":/sql/schema.sql"), QStringLiteral(":/sql/triggers.sql")};
    const QDir procedures(QStringLiteral(":/sql/procedures"));
    for (const QString& name :
         procedures.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        paths << procedures.filePath(name);
    paths << QStringLiteral(":/sql/access.sql") << QStringLiteral(":/sql/seed.sql");
    if (demo)
        paths << QStringLiteral(":/sql/demo.sql");
    return paths;
}

QString DatabaseCreator::readScript(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw fb::Error::client(QStringLiteral("Нет сценария базы данных %1").arg(resourcePath));
    return QString::fromUtf8(file.readAll());
}

void DatabaseCreator::runScripts(fb::Attachment& attachment, const Options& options) {
    fb::Transaction transaction(attachment);
    fb::ScriptRunner runner(transaction);
    for (const QString& path : scripts(options.demo)) {
        const QString name = path.mid(2);
        if (options.progress)
            runner.setProgress([&](int done, int total) { options.progress(name, done, total); });
        runner.run(readScript(path), name);
    }
    transaction.commit();
}

void DatabaseCreator::create(const fb::ConnectParams& params, const Options& options) {
    fb::Attachment attachment = fb::Attachment::create(params);
    try {
        runScripts(attachment, options);
    } catch (...) {
        // A half-made database is of no use to anyone.
        try {
            attachment.dropDatabase();
        } catch (const fb::Error&) {
        }
        throw;
    }
    attachment.detach();
    if (options.synchronousWrites)
        fb::Attachment::setForcedWrites(params, true);
}

} // namespace torvek::data
