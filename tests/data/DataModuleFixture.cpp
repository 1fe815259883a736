/*
 * Gives a test a newly built data module over a known set of rows. reset() discards the old
 * module, renews the session, view and messages, connects, seeds and, if asked, selects the March
 * 2001 bases, while the database lives as long as the fixture. Seeding needs a connected module,
 * because exec() runs on that module's own transaction. It also comes before SelectBases, so that
 * the datasets open on the seeded rows.
 */
#include "DataModuleFixture.h"

#include "data/Session.h"

#include "platform/fb/Statement.h"

#include <QtTest>

namespace torvek::test {

const QDate DataModuleFixture::periodStart(2001, 3, 1);
const QDate DataModuleFixture::periodEnd(2001, 3, 31);

DataModuleFixture::DataModuleFixture() : database_(std::make_unique<TestDatabase>()) {}

DataModuleFixture::~DataModuleFixture() {
    // Ends the module while the database, messages and view it was given are still alive, whatever
    // the order of the members.
    dm_.reset();
}

void DataModuleFixture::reset(bool start) {
    // The old module was handed messages_ and view_, so it has to go before either of them is
    // replaced.
    dm_.reset();
    data::Session& session = data::Session::current();
    // The session is a single shared object; assigning a new one wipes whatever the previous test
    // switched.
    session = data::Session{};
    session.databaseName = database_->database();
    session.user = QStringLiteral("SYSDBA");
    session.periodStart = periodStart;
    session.partCode = 0;
    session.ownWarehouse = QStringLiteral("000001");
    session.oneAllSklad = QStringLiteral("0");
    session.resetSwitches();
    view_ = RecordingView{};
    messages_ = std::make_unique<ScriptedMessages>();
    dm_ = std::make_unique<data::TdmMain>(*messages_);
    dm_->setMainView(&view_);
    dm_->Connect(database_->params());
    seed();
    if (start)
        dm_->SelectBases(periodStart, periodEnd);
}

void DataModuleFixture::start(const QString& user) {
    dm_->Connect(database_->params(user));
    dm_->SelectBases(periodStart, periodEnd);
}

void DataModuleFixture::seed() {
    for (const char* table : {"RASHOD", "PRIHOD", "OSTATKY", "KART_MAT", "KART_POST",
                              "KART_OBJECTS", "KART_COUNTRY", "SERV_INFO", "STOCK_LOCK"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // The seeded rows of the small catalogues stay; what a test added goes.
    exec(QStringLiteral("DELETE FROM KART_EDM WHERE KOD > '024' OR KOD IS NULL"));
    // A comparison with NULL is never true in SQL, so without the second condition rows lacking a
    // code would survive the clean-up.
    exec(QStringLiteral("DELETE FROM KART_GROUP WHERE NRG <> '999' OR NRG IS NULL"));
    exec(QStringLiteral("DELETE FROM KART_VID_POST WHERE KOD > '003' OR KOD IS NULL"));
    const QVariantList counterparties[] = {
        {"000001", "Склад №1", "001"},      {"000002", "Склад №2", "001"},
        {"000100", "ООО Поставщик", "003"}, {"000200", "Иванов И.И.", "002"},
        {"000300", "Цех №3", "003"},
    };
    for (const QVariantList& row : counterparties)
        exec(QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_POST) VALUES (?, ?, ?)"), row);
    const QVariantList materials[] = {
        {"10010001", "Кабель медный", "001", "1001", "999", 15.0},
        {"10010002", "Болт М8", "004", "1001", "999", 2.0},
    };
    for (const QVariantList& row : materials)
        exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, KG, CENA) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             row);
    exec(QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, CENA, KOL_VO, SUMMA, "
                        "OT_PERIOD, KOD_PART) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         {"000001", "10010001", "1001", 15.0, 10.0, 150.0, periodStart, 0});
}

void DataModuleFixture::exec(const QString& sql, const QVariantList& params) {
    {
        // The inner block destroys the statement before the commit that follows it.
        fb::Statement statement(dm_->Trans, sql);
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
    }
    dm_->Trans.commitRetaining();
}

QVariant DataModuleFixture::scalar(const QString& sql, const QVariantList& params) {
    fb::Statement statement(dm_->Trans, sql);
    for (qsizetype i = 0; i < params.size(); ++i)
        statement.setValue(static_cast<int>(i), params[i]);
    statement.execute();
    // No row gives an invalid QVariant, which a caller's toInt() turns into 0.
    return statement.fetch() ? statement.value(0) : QVariant();
}

int DataModuleFixture::count(const QString& table) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

void DataModuleFixture::selectWarehouse(const QString& sklad) {
    // A failed QVERIFY marks the test as failed but returns only from this helper, so the calling
    // test carries on.
    QVERIFY(dm_->quKart_Post.locate(QStringLiteral("SKLAD"), {sklad}));
}

} // namespace torvek::test
