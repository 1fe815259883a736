/*
 * Builds a small database once and puts it back to the same committed state before each use, so
 * that tests can write freely. The constructor creates the schema in two committed steps and ends
 * in reset(), which can be called again at any time to undo what a test wrote, committed or not.
 * makeDataset() and the direct SQL of scalar() and exec() share transaction_, so each sees the
 * other's uncommitted writes.
 */
#include "PrihodFixture.h"

#include "platform/fb/Statement.h"

namespace torvek::test {

// PAR_SKLAD stands in two places but is one parameter. Row 3 matches through POST, the other March
// rows through POLUCH. ORDER BY needs a line of its own, because Dataset::setOrderBy() replaces
// the last line.
const QString PrihodFixture::selectSql = QStringLiteral(
    "SELECT IDNUM, NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, NAIM_MAT, KOL_VO, SUMMA,\n"
    "  OT_PERIOD, IDUSER, DATE_M\n"
    "FROM PRIHOD\n"
    "WHERE OT_PERIOD BETWEEN :PAR_FROM_PERIOD AND :PAR_TO_PERIOD\n"
    "  AND (POLUCH = :PAR_SKLAD OR POST = :PAR_SKLAD)\n"
    "ORDER BY IDNUM");

// IDUSER and DATE_M are left out because the trigger fills them.
const QString PrihodFixture::insertSql = QStringLiteral(
    "INSERT INTO PRIHOD (IDNUM, NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, NAIM_MAT, KOL_VO,\n"
    "  SUMMA, OT_PERIOD)\n"
    "VALUES (:IDNUM, :NUM_DOK, :DATE_DOK, :POLUCH, :POST, :KOD_MAT, :NAIM_MAT, :KOL_VO,\n"
    "  :SUMMA, :OT_PERIOD)");

// OLD_IDNUM is the key before the edit, so the key itself can change: 2 to 20 runs SET IDNUM = 20
// WHERE IDNUM = 2.
const QString PrihodFixture::updateSql =
    QStringLiteral("UPDATE PRIHOD SET IDNUM = :IDNUM, NUM_DOK = :NUM_DOK, DATE_DOK = :DATE_DOK,\n"
                   "  POLUCH = :POLUCH, POST = :POST, KOD_MAT = :KOD_MAT, NAIM_MAT = :NAIM_MAT,\n"
                   "  KOL_VO = :KOL_VO, SUMMA = :SUMMA, OT_PERIOD = :OT_PERIOD\n"
                   "WHERE IDNUM = :OLD_IDNUM");

const QString PrihodFixture::deleteSql =
    QStringLiteral("DELETE FROM PRIHOD WHERE IDNUM = :OLD_IDNUM");

PrihodFixture::PrihodFixture() {
    database_ = std::make_unique<TestDatabase>(
        TestDatabase::Options{TestDatabase::Where::Embedded, false, false});
    attachment_ = fb::Attachment::attach(database_->params());
    transaction_ = std::make_unique<fb::Transaction>(attachment_);
    exec(QStringLiteral(
        "CREATE TABLE PRIHOD (IDNUM INTEGER NOT NULL PRIMARY KEY, NUM_DOK VARCHAR(10),\n"
        "  DATE_DOK DATE, POLUCH CHAR(6), POST CHAR(6), KOD_MAT CHAR(8), NAIM_MAT VARCHAR(150),\n"
        "  KOL_VO DOUBLE PRECISION, SUMMA DOUBLE PRECISION, OT_PERIOD DATE, IDUSER VARCHAR(50),\n"
        "  DATE_M DATE)"));
    exec(QStringLiteral("CREATE UNIQUE INDEX PRIHOD_NUM_DOK ON PRIHOD (NUM_DOK)"));
    exec(QStringLiteral("CREATE TABLE PRIHOD_LINK (IDNUM INTEGER NOT NULL REFERENCES PRIHOD)"));
    exec(QStringLiteral("CREATE GENERATOR PRIHOD_STAMPS"));
    transaction_->commit();
    // Generators ignore rollbacks, so the numbers keep rising from test to test; compare stamps
    // with each other, not with a fixed number.
    exec(QStringLiteral("CREATE TRIGGER PRIHOD_STAMP FOR PRIHOD BEFORE INSERT OR UPDATE AS\n"
                        "BEGIN NEW.IDUSER = CURRENT_USER || ' ' || GEN_ID(PRIHOD_STAMPS, 1); "
                        "NEW.DATE_M = 'NOW'; END"));
    exec(QStringLiteral("GRANT SELECT ON PRIHOD TO CLERK"));
    exec(QStringLiteral("GRANT ALL ON PRIHOD TO KEEPER"));
    exec(QStringLiteral("GRANT USAGE ON GENERATOR PRIHOD_STAMPS TO TRIGGER PRIHOD_STAMP"));
    // reset() begins with a rollback, which would take an uncommitted trigger and its grants away.
    transaction_->commit();
    reset();
}

PrihodFixture::~PrihodFixture() {
    // The transaction runs on the attachment and must go before the detach; database_, declared
    // first, is destroyed last.
    transaction_.reset();
    attachment_.detach();
}

void PrihodFixture::reset() {
    transaction_->rollback();
    // The links go first, since the foreign key would refuse the deletion of row 3.
    exec(QStringLiteral("DELETE FROM PRIHOD_LINK"));
    exec(QStringLiteral("DELETE FROM PRIHOD"));
    const QDate march(2001, 3, 1);
    const QDate april(2001, 4, 1);
    const QVariantList rows[] = {
        {1, "П-1", QDate(2001, 3, 5), "000001", "000100", "10010001", "Кабель медный", 12.5, 1250.0,
         march},
        {2, "П-2", QDate(2001, 3, 6), "000001", "000101", "10010002", "болт М8", 100.0, 50.5,
         march},
        {3, "П-3", QDate(2001, 3, 7), "000002", "000001", "10010003", "Гайка", 3.0, 9.99, march},
        {4, "П-4", QDate(2001, 3, 8), "000001", "000102", "10010004", "Анкер", 7.0, 70.0, march},
        {5, "П-5", QDate(2001, 4, 1), "000001", "000100", "10010005", "Шайба", 1.0, 1.0, april},
    };
    for (const QVariantList& row : rows)
        exec(QStringLiteral("INSERT INTO PRIHOD (IDNUM, NUM_DOK, DATE_DOK, POLUCH, POST, "
                            "KOD_MAT, NAIM_MAT, KOL_VO, SUMMA, OT_PERIOD) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             row);
    exec(QStringLiteral("INSERT INTO PRIHOD_LINK (IDNUM) VALUES (3)"));
    transaction_->commit();
}

std::unique_ptr<dataset::Dataset> PrihodFixture::makeDataset() {
    auto dataset = std::make_unique<dataset::Dataset>(*transaction_);
    dataset->setSelectSql(selectSql);
    dataset->setInsertSql(insertSql);
    dataset->setUpdateSql(updateSql);
    dataset->setDeleteSql(deleteSql);
    // Parameters follow the select text, because setParam() throws for a name that the text lacks.
    setMarch(*dataset);
    return dataset;
}

void PrihodFixture::setMarch(dataset::Dataset& dataset) {
    dataset.setParam(QStringLiteral("PAR_FROM_PERIOD"), QDate(2001, 3, 1));
    dataset.setParam(QStringLiteral("PAR_TO_PERIOD"), QDate(2001, 3, 31));
    dataset.setParam(QStringLiteral("PAR_SKLAD"), QStringLiteral("000001"));
}

QVariant PrihodFixture::scalar(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*transaction_, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setValue(i, params[i]);
    statement.execute();
    // No row gives an invalid QVariant, which toInt() turns into 0.
    return statement.fetch() ? statement.value(0) : QVariant();
}

int PrihodFixture::rowsWith(int idnum) {
    return scalar(QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE IDNUM = ?"), {idnum}).toInt();
}

// Binds by position and does not commit, so the next reset() rolls the work back unless the caller
// commits it.
void PrihodFixture::exec(const QString& sql, const QVariantList& params) {
    fb::Statement statement(*transaction_, sql);
    for (int i = 0; i < params.size(); ++i)
        statement.setValue(i, params[i]);
    statement.execute();
}

} // namespace torvek::test
