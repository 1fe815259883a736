/*
 * Builds a small embedded database once and hands out datasets over it, so that widget tests run
 * against real SQL. The constructor makes and commits the tables, and reset() brings the rows back
 * to the same state between tests. The datasets, scalar() and exec() share one transaction:
 * scalar() sees what a dataset has posted but not committed, and the next reset() undoes it.
 * Datasets are built on that transaction, so they must be gone before the fixture is.
 */
#include "WidgetFixture.h"

#include "platform/fb/Statement.h"

#include <QDate>

namespace torvek::test {

namespace {

// BETWEEN includes both ends, and OT_PERIOD holds the first day of a month: 1 to 31 March takes
// the March rows and leaves out 1 April. The ordering fixes the row positions that tests rely on,
// where row 2, counted from 0, is IDNUM 3.
const QString receiptsSelect = QStringLiteral(
    "SELECT IDNUM, NUM_DOK, DATE_DOK, POLUCH, KOD_MAT, NAIM_MAT, KOL_VO, KOD_EDM, OT_PERIOD\n"
    "FROM PRIHOD\n"
    "WHERE OT_PERIOD BETWEEN :PAR_FROM_PERIOD AND :PAR_TO_PERIOD AND POLUCH = :PAR_SKLAD\n"
    "ORDER BY IDNUM");

} // namespace

WidgetFixture::WidgetFixture() {
    database_ = std::make_unique<TestDatabase>(
        TestDatabase::Options{TestDatabase::Where::Embedded, false, false});
    attachment_ = fb::Attachment::attach(database_->params());
    transaction_ = std::make_unique<fb::Transaction>(attachment_);
    exec(QStringLiteral(
        "CREATE TABLE PRIHOD (IDNUM INTEGER NOT NULL PRIMARY KEY, NUM_DOK VARCHAR(15),\n"
        "  DATE_DOK DATE, POLUCH CHAR(6), KOD_MAT CHAR(8), NAIM_MAT VARCHAR(150),\n"
        "  KOL_VO DOUBLE PRECISION, KOD_EDM CHAR(3), OT_PERIOD DATE)"));
    exec(QStringLiteral("CREATE TABLE KART_EDM (IDNUM INTEGER NOT NULL PRIMARY KEY,\n"
                        "  KOD CHAR(3), NAIM VARCHAR(50))"));
    exec(QStringLiteral("CREATE TABLE KART_POST (IDNUM INTEGER NOT NULL PRIMARY KEY,\n"
                        "  SKLAD CHAR(6), NAIM VARCHAR(150))"));
    // reset() begins with a rollback, which would take the new tables away if they were not
    // committed here.
    transaction_->commit();
    reset();
}

WidgetFixture::~WidgetFixture() {
    // The transaction has to end before its connection closes. The database itself goes last,
    // since database_ is the first member declared.
    transaction_.reset();
    attachment_.detach();
}

void WidgetFixture::reset() {
    // The rollback drops uncommitted changes; the deletes below then remove the rows that were
    // committed, by a test or by the last reset().
    transaction_->rollback();
    for (const char* table : {"PRIHOD", "KART_EDM", "KART_POST"})
        exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    const QDate march(2001, 3, 1);
    const QDate april(2001, 4, 1);
    // Values stand in the order of the column list in the INSERT below. The empty QVariant is
    // stored as NULL, which gives receipt 4 no unit.
    const QVariantList receipts[] = {
        {1, "П-1", QDate(2001, 3, 5), "000001", "10010001", "Кабель медный", 12.5, "796", march},
        {2, "П-2", QDate(2001, 3, 6), "000001", "10010002", "Болт М8", 112.0, "166", march},
        {3, "П-3", QDate(2001, 3, 7), "000001", "10010003", "Гайка", 0.125, "796", march},
        {4, "П-4", QDate(2001, 3, 8), "000001", "10010004", "Анкер", 7.0, QVariant(), march},
        {5, "П-5", QDate(2001, 4, 1), "000001", "10010005", "Шайба", 12.0, "796", april},
        {6, "П-6", QDate(2001, 3, 9), "000002", "10010006", "Шуруп", 12.0, "796", march},
    };
    for (const QVariantList& row : receipts)
        exec(QStringLiteral("INSERT INTO PRIHOD (IDNUM, NUM_DOK, DATE_DOK, POLUCH, KOD_MAT, "
                            "NAIM_MAT, KOL_VO, KOD_EDM, OT_PERIOD) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             row);
    // Deliberately not in KOD order: sorted by KOD the units come as IDNUM 3, 2, 1, so a list that
    // ignores the sorting is noticed.
    const QVariantList units[] = {{1, "796", "шт"}, {2, "166", "кг"}, {3, "006", "м"}};
    for (const QVariantList& row : units)
        exec(QStringLiteral("INSERT INTO KART_EDM (IDNUM, KOD, NAIM) VALUES (?, ?, ?)"), row);
    // Two names differ only in "_" against a space: a LIKE pattern with an unescaped "_" matches
    // both.
    const QVariantList posts[] = {
        {1, "000001", "ООО «Ромашка»"},     {2, "000002", "Магазин 'Уют'"},
        {3, "000003", "Скидка 50% на всё"}, {4, "000004", "Склад_Север"},
        {5, "000005", "Склад Север"},       {6, "000006", QVariant()},
        {7, "000007", "Склад\\Юг"},
    };
    // The names go in as parameters, so the quotes in 'Уют' need no escaping.
    for (const QVariantList& row : posts)
        exec(QStringLiteral("INSERT INTO KART_POST (IDNUM, SKLAD, NAIM) VALUES (?, ?, ?)"), row);
    transaction_->commit();
}

std::unique_ptr<dataset::Dataset> WidgetFixture::makeReadOnlyReceipts() {
    auto receipts = std::make_unique<dataset::Dataset>(*transaction_);
    receipts->setSelectSql(receiptsSelect);
    receipts->setParam(QStringLiteral("PAR_FROM_PERIOD"), QDate(2001, 3, 1));
    receipts->setParam(QStringLiteral("PAR_TO_PERIOD"), QDate(2001, 3, 31));
    receipts->setParam(QStringLiteral("PAR_SKLAD"), QStringLiteral("000001"));
    // With this format 12.5 is shown as "12.500"; the stored value is not changed.
    receipts->setDisplayFormat(QStringLiteral("KOL_VO"), QStringLiteral("0.000"));
    receipts->setDisplayFormat(QStringLiteral("DATE_DOK"), QStringLiteral("dd.mm.yyyy"));
    return receipts;
}

std::unique_ptr<dataset::Dataset> WidgetFixture::makeReceipts() {
    auto receipts = makeReadOnlyReceipts();
    receipts->setInsertSql(QStringLiteral(
        "INSERT INTO PRIHOD (IDNUM, NUM_DOK, DATE_DOK, POLUCH, KOD_MAT, NAIM_MAT, KOL_VO,\n"
        "  KOD_EDM, OT_PERIOD)\n"
        "VALUES (:IDNUM, :NUM_DOK, :DATE_DOK, :POLUCH, :KOD_MAT, :NAIM_MAT, :KOL_VO,\n"
        "  :KOD_EDM, :OT_PERIOD)"));
    // OLD_IDNUM is the key before the edit. If IDNUM 1 is changed to 9, the row is still found by
    // 1 while 9 is written.
    receipts->setUpdateSql(QStringLiteral(
        "UPDATE PRIHOD SET IDNUM = :IDNUM, NUM_DOK = :NUM_DOK, DATE_DOK = :DATE_DOK,\n"
        "  POLUCH = :POLUCH, KOD_MAT = :KOD_MAT, NAIM_MAT = :NAIM_MAT, KOL_VO = :KOL_VO,\n"
        "  KOD_EDM = :KOD_EDM, OT_PERIOD = :OT_PERIOD\n"
        "WHERE IDNUM = :OLD_IDNUM"));
    receipts->setDeleteSql(QStringLiteral("DELETE FROM PRIHOD WHERE IDNUM = :OLD_IDNUM"));
    return receipts;
}

std::unique_ptr<dataset::Dataset> WidgetFixture::makeUnits() {
    auto units = std::make_unique<dataset::Dataset>(*transaction_);
    units->setSelectSql(QStringLiteral("SELECT IDNUM, KOD, NAIM\nFROM KART_EDM\nORDER BY KOD"));
    return units;
}

// Gives the first column of the first row. Without a row it gives an invalid QVariant, for which
// isNull() is true, so isNull() cannot tell an absent row from a null column.
QVariant WidgetFixture::scalar(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*transaction_, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setValue(i, params[i]);
    statement.execute();
    return statement.fetch() ? statement.value(0) : QVariant();
}

// Does not commit: the caller decides with commit() or rollback() on the transaction. Parameters
// are numbered from 0 in the order of the "?" marks.
void WidgetFixture::exec(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*transaction_, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setValue(i, params[i]);
    statement.execute();
}

} // namespace torvek::test
