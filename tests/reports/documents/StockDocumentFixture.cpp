/*
 * Sets up a database with one organisation and four parties, then lets tests add materials, issues
 * and receipts and ask for the matching document inputs. Everything is written through one
 * transaction, and both kinds of document share insertLines, which numbers the lines and works out
 * the price. Rows become visible to other transactions only after commit() or detach(), and
 * detach() ends the use of the fixture for writing.
 */
#include "StockDocumentFixture.h"

#include "platform/fb/Statement.h"

using namespace torvek;

const QDate StockDocumentFixture::period(2001, 3, 1);
// Lies inside the period above. Documents are stored with this day and inputs() asks for the same
// one, so the two always agree.
const QDate StockDocumentFixture::documentDay(2001, 3, 5);

StockDocumentFixture::StockDocumentFixture()
    : attachment_(fb::Attachment::attach(database_.params())),
      transaction_(std::make_unique<fb::Transaction>(attachment_)) {
    insert(QStringLiteral("INSERT INTO SERV_INFO (IDNUM, STR_PODR_NAIM_ORG, NAIM_ORG, BOSS, "
                          "GL_BUH, STR_PODR_VID_D) VALUES (1, ?, ?, ?, ?, 7)"),
           {QStringLiteral("  Цех сборки № 4  "), QStringLiteral("АО «Заречный завод»"),
            QStringLiteral("Ковалев А. М."), QStringLiteral("Смирнова О. Н.")});
    // The activities are all different, so a form that takes the wrong party's value shows it.
    const struct {
        const char* code;
        const char* name;
        int activity;
    } parties[] = {{"000001", "Центральный склад", 11},
                   {"000002", "ООО «Приемник»", 22},
                   {"000003", "Иванов Иван Иванович", 33},
                   {"000004", "АО «Поставщик металла»", 44}};
    for (const auto& party : parties)
        insert(QStringLiteral("INSERT INTO KART_POST (SKLAD, NAIM, VID_D) VALUES (?, ?, ?)"),
               {QString::fromLatin1(party.code), QString::fromUtf8(party.name), party.activity});
}

// Values are bound by position from 0, so the list must follow the order of the question marks.
void StockDocumentFixture::insert(const QString& sql, const QVariantList& values) {
    fb::Statement statement(*transaction_, sql);
    for (int i = 0; i < values.size(); ++i)
        statement.setValue(i, values.at(i));
    statement.execute();
}

// The SQL must take exactly these ten values in this order. Numbering restarts at 1 on each call,
// so adding to the same document in a second call repeats line numbers. The price is derived, 10
// for 4 units giving 2.5, so the quantity must not be zero.
void StockDocumentFixture::insertLines(const QString& sql, const QString& number,
                                       const QList<Line>& lines, int part,
                                       const QDate& linePeriod) {
    int order = 0;
    for (const Line& line : lines)
        insert(sql,
               {number, documentDay, ++order, line.material, line.quantity, line.documentQuantity,
                line.amount / line.quantity, line.amount, linePeriod, part});
}

// Several fields come from the code: 10010002 gives the group 1001, the number 10010002 and the
// passport П-002. A code that is not a number gives 0 for the number.
void StockDocumentFixture::addMaterial(const Material& material) {
    insert(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, TSORT, TSIZE, MARKA, "
                          "NIMENKL_NUM, NUM_PASSPORT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {material.code, material.name, material.unitCode, material.code.left(4), material.grade,
            material.size, material.brand, material.code.toInt(),
            QStringLiteral("П-") + material.code.right(3)});
}

// Party 000001 is the sender here but the recipient in addReceipt, so the same warehouse in
// inputs() suits both.
void StockDocumentFixture::addIssue(const QString& number, const QList<Line>& lines, int part,
                                    const QDate& linePeriod) {
    insertLines(QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, OTPR, POLUCH, "
                               "OTVET, KOD_MAT, KOL_VO, KOL_VO_FIKTIV, CENA, SUMMA, OPER, "
                               "KOD_A_UCHET, COR_CH, OT_PERIOD, KOD_PART) "
                               "VALUES (?, ?, ?, '000001', '000002', '000003', ?, ?, ?, ?, ?, 2, "
                               "15, 1001, ?, ?)"),
                number, lines, part, linePeriod);
}

void StockDocumentFixture::addReceipt(const QString& number, const QList<Line>& lines, int part,
                                      const QDate& linePeriod) {
    insertLines(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, NUM_DOK_POR, POLUCH, POST, "
                               "KOD_MAT, KOL_VO, KOL_VO_FIKTIV, CENA, SUMMA, OPER, KOD_A_UCHET, "
                               "COR_CH, STR_COMP, NUM_SOPR_DOK, NUM_PLAT_DOK, OT_PERIOD, KOD_PART) "
                               "VALUES (?, ?, ?, '000001', '000004', ?, ?, ?, ?, ?, 3, 16, 6001, "
                               "'СК «Надежная»', 'ТН-77', 'п/п 88', ?, ?)"),
                number, lines, part, linePeriod);
}

// Publishes the rows but keeps the transaction open, so more can be added afterwards.
void StockDocumentFixture::commit() {
    transaction_->commitRetaining();
}

// The transaction has to end before its attachment goes. Afterwards transaction_ is null, so no
// insert or commit may follow.
void StockDocumentFixture::detach() {
    transaction_->commit();
    transaction_.reset();
    attachment_.detach();
}

reports::DocumentInputs StockDocumentFixture::inputs(const QString& number) {
    reports::DocumentInputs inputs;
    inputs.periodStart = period;
    inputs.warehouse = QStringLiteral("000001");
    inputs.documentNumber = number;
    inputs.documentDate = documentDay;
    inputs.userName = QStringLiteral(" Сидорова В. В. ");
    inputs.userPosition = QStringLiteral(" кладовщик ");
    return inputs;
}
