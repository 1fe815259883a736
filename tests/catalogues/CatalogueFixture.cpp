/*
 * Creates the demo database once and rebuilds everything above it on each reset(): session,
 * message recorder, settings file and data module, in that order. The data module is connected
 * last because it takes the recorder and the session's period. exec() and scalar() run on its
 * transaction, so reset() must come before either.
 */
#include "CatalogueFixture.h"

#include "data/Session.h"
#include "widgets/DefaultErrorBox.h"

#include "platform/fb/Statement.h"

#include <QtTest>

namespace torvek::test {

CatalogueFixture::CatalogueFixture()
    : database_(std::make_unique<TestDatabase>(TestDatabase::Options{.demo = true})) {}

CatalogueFixture::~CatalogueFixture() {
    // The error box holds a plain pointer to messages_, so it is cleared before the recorder is
    // destroyed.
    widgets::DefaultErrorBox::setMessages(nullptr);
    dm_.reset();
}

QDate CatalogueFixture::periodStart() {
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 1);
}

void CatalogueFixture::reset(bool singleWarehouse) {
    // The old data module goes first, while the recorder it was given still exists.
    dm_.reset();
    data::Session& session = data::Session::current();
    session = data::Session{};
    session.databaseName = database_->database();
    session.user = QStringLiteral("SYSDBA");
    session.periodStart = periodStart();
    session.partCode = 0;
    session.ownWarehouse = QStringLiteral("000001");
    session.oneAllSklad = singleWarehouse ? QStringLiteral("1") : QStringLiteral("0");
    session.resetSwitches();
    messages_ = std::make_unique<ScriptedMessages>();
    widgets::DefaultErrorBox::setMessages(messages_.get());
    dir_ = std::make_unique<QTemporaryDir>();
    ini_ = std::make_unique<settings::IniFile>(dir_->filePath(QStringLiteral("Torvek.ini")));
    dm_ = std::make_unique<data::TdmMain>(*messages_);
    dm_->Connect(database_->params());
    dm_->SelectBases(session.periodStart, session.periodEnd());
}

void CatalogueFixture::exec(const QString& sql, const QVariantList& params) {
    {
        fb::Statement statement(dm_->Trans, sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
    }
    // Commits but keeps the transaction context, so datasets open on it stay usable.
    dm_->Trans.commitRetaining();
}

QVariant CatalogueFixture::scalar(const QString& sql, const QVariantList& params) {
    fb::Statement statement(dm_->Trans, sql);
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
    statement.execute();
    // No row and a null value both come back as a null QVariant.
    return statement.fetch() ? statement.value(0) : QVariant();
}

} // namespace torvek::test
