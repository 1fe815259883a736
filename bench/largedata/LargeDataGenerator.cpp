/*
 * Creates a database and loads it with generated data of the requested sizes. The sizes are
 * checked before anything is created; then the schema is built, and the first statement of
 * large-data.sql, given the four sizes, makes the rows. The script's remaining statements run one
 * by one after that load is committed. Progress texts are sent to the callback along the way.
 */
#include "LargeDataGenerator.h"

#include "data/DatabaseCreator.h"
#include "data/schema/DatabaseScripts.h"
#include "platform/fb/Attachment.h"
#include "platform/fb/Error.h"
#include "platform/fb/ScriptRunner.h"
#include "platform/fb/Statement.h"
#include "platform/fb/Transaction.h"

#include <stdexcept>

namespace torvek::bench {

LargeDataGenerator::LargeDataGenerator(Sizes sizes, Progress progress)
    : sizes_(sizes), progress_(std::move(progress)) {}

// Zero lines are allowed, but 10 warehouses with 9 materials are refused.
void LargeDataGenerator::checkSizes(const Sizes& sizes) {
    if (sizes.warehouses < 1 || sizes.months < 1 || sizes.lines < 0)
        throw std::invalid_argument("нужны хотя бы один склад и один месяц");
    // Every warehouse keeps its own materials, so each needs at least one.
    if (sizes.materials < sizes.warehouses)
        throw std::invalid_argument("материалов должно быть не меньше, чем складов");
}

void LargeDataGenerator::generate(const fb::ConnectParams& params) {
    checkSizes(sizes_);
    data::DatabaseCreator::Options options;
    // Asynchronous writes while loading: the load is one long transaction
    // that a crash would lose anyway.
    options.synchronousWrites = false;
    // The callback can come several times for one script. The lambda is mutable and keeps the last
    // name in its own captured copy between calls, so each change of script is reported once.
    options.progress = [&, last = QString()](const QString& script, int, int) mutable {
        if (script != last)
            progress_(QStringLiteral("сценарий %1").arg(script));
        last = script;
    };
    progress_(QStringLiteral("создание базы данных %1").arg(params.database));
    data::DatabaseCreator::create(params, options);

    fb::Attachment attachment = fb::Attachment::attach(params);
    load(attachment);
    // The loading connection is closed before forced writes, switched off for the load, are turned
    // on for the finished database.
    attachment.detach();

    progress_(QStringLiteral("включение синхронной записи"));
    fb::Attachment::setForcedWrites(params, true);
}

void LargeDataGenerator::load(fb::Attachment& attachment) {
    const QString script = data::DatabaseScripts::read(QStringLiteral(":/large-data.sql"));
    const QList<fb::ScriptRunner::Piece> pieces = fb::ScriptRunner::split(script);
    if (pieces.isEmpty())
        throw fb::Error::client(QStringLiteral("В сценарии large-data.sql нет операторов"));

    fb::Transaction transaction(attachment);
    progress_(QStringLiteral("загрузка: материалов %1, строк %2, месяцев %3, складов %4")
                  .arg(sizes_.materials)
                  .arg(sizes_.lines)
                  .arg(sizes_.months)
                  .arg(sizes_.warehouses));
    {
        fb::Statement block(transaction, pieces.first().text);
        // The parameters are bound by position, so the count is checked first. A swapped order in
        // the script would pass this check; the order must stay materials, lines, months,
        // warehouses.
        if (block.paramCount() != 4)
            throw fb::Error::client(
                QStringLiteral("Первый оператор large-data.sql ждёт %1 параметров вместо 4")
                    .arg(block.paramCount()));
        block.setInt(0, sizes_.materials);
        block.setInt(1, sizes_.lines);
        block.setInt(2, sizes_.months);
        block.setInt(3, sizes_.warehouses);
        block.execute();
    }
    // Makes the rows permanent before the remaining statements run, so a failure in one of those
    // does not undo the load.
    transaction.commit();

    // Piece 0 was the load, so with 5 pieces the progress runs from 1 to 4 of 4. The same
    // transaction object serves again after each commit.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        progress_(QStringLiteral("статистика индексов %1 из %2: %3")
                      .arg(i)
                      .arg(pieces.size() - 1)
                      .arg(pieces[i].text.simplified()));
        fb::Statement statement(transaction, pieces[i].text);
        statement.execute();
        transaction.commit();
    }
}

} // namespace torvek::bench
