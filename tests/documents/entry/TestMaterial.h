/*
 * Feeds the entry tests by writing one catalogue material and its stock rows straight into the
 * fixture's database with SQL, past the dialogs under test. create() runs once for a suite; the
 * add functions then insert rows under the material's code and answer with the new row's key,
 * which a test uses to reopen that row. clearStock() removes those rows again but leaves the
 * catalogue row for the next test. Every statement goes through the fixture held by reference, so
 * the fixture must outlive this object.
 */
#pragma once

#include "catalogues/CatalogueFixture.h"

#include "data/FixedText.h"

#include <QDate>
#include <QString>

namespace torvek::test {

// A material of its own for the entry tests, so that its stock is exactly
// what a test puts in: code 10069901 (balance account 1006), unit ШТ,
// catalogue price 50. Its stock rows go again after each test.
class TestMaterial {
public:
    static constexpr const char* code = "10069901";

    explicit TestMaterial(CatalogueFixture& fixture) : fixture_(fixture) {}

    void create() {
        fixture_.exec(QStringLiteral("INSERT INTO KART_MAT (KOD_MAT, NAIM, KOD_EDM, BLS, CENA, KG) "
                                     "VALUES (?, ?, '001', '1006', 50, '006')"),
                      {QString::fromLatin1(code), QStringLiteral("Краска проверочная")});
    }

    void clearStock() {
        // SQL takes no placeholder for a table name, so the name is formatted into the text while
        // the code is bound.
        for (const char* table : {"PRIHOD", "RASHOD", "OSTATKY"})
            fixture_.exec(
                QStringLiteral("DELETE FROM %1 WHERE KOD_MAT = ?").arg(QString::fromLatin1(table)),
                {QString::fromLatin1(code)});
    }

    // The period's day, counted from 1.
    static QDate day(int number) { return CatalogueFixture::periodStart().addDays(number - 1); }

    // The price is derived as amount over quantity, so the quantity must not be zero: 5 for 150
    // stores a price of 30.
    int addOstatky(const QString& warehouse, double quantity, double amount) {
        fixture_.exec(
            QStringLiteral("INSERT INTO OSTATKY (SKLAD, KOD_MAT, BLS, KOL_VO, SUMMA, CENA, "
                           "OT_PERIOD, KOD_PART) VALUES (?, ?, '1006', ?, ?, ?, ?, 0)"),
            {warehouse, QString::fromLatin1(code), quantity, amount, amount / quantity,
             CatalogueFixture::periodStart()});
        return lastKey(QStringLiteral("OSTATKY"));
    }

    // As with a balance, the quantity must not be zero. The VAT rate is only stored in its column;
    // the amount goes in as given.
    int addPrihod(const QString& number, int dayNumber, const QString& recipient, double quantity,
                  double amount, int vatRate = 0) {
        fixture_.exec(
            QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, KOD_MAT, KOL_VO, "
                           "SUMMA, CENA, COR_CH, STAV_NDS, OT_PERIOD, KOD_PART) "
                           "VALUES (?, ?, ?, '210001', ?, ?, ?, ?, 1006, ?, ?, 0)"),
            {number, day(dayNumber), recipient, QString::fromLatin1(code), quantity, amount,
             amount / quantity, vatRate, CatalogueFixture::periodStart()});
        return lastKey(QStringLiteral("PRIHOD"));
    }

    // Unlike the other two, takes the price and derives the amount, rounded to two decimals.
    int addRashod(const QString& number, int dayNumber, const QString& sender, double quantity,
                  double price) {
        fixture_.exec(
            QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, KOD_MAT, "
                           "KOL_VO, CENA, SUMMA, COR_CH, OT_PERIOD, KOD_PART) "
                           "VALUES (?, ?, ?, '300001', '400001', ?, ?, ?, ?, 1006, ?, 0)"),
            {number, day(dayNumber), sender, QString::fromLatin1(code), quantity, price,
             data::FixedText::rounded(price * quantity, 2), CatalogueFixture::periodStart()});
        return lastKey(QStringLiteral("RASHOD"));
    }

private:
    // Finds the new row as the material's highest IDNUM, so it has to be called right after the
    // insert and relies on keys that grow.
    int lastKey(const QString& table) {
        // The table is one of the three names above.
        return fixture_
            .scalar(QStringLiteral("SELECT MAX(IDNUM) FROM %1 WHERE KOD_MAT = ?").arg(table),
                    {QString::fromLatin1(code)})
            .toInt();
    }

    CatalogueFixture& fixture_;
};

} // namespace torvek::test
