/*
 * Loads a small, fixed set of warehouse data for statement tests. balance, receipt and issue each
 * write one row through DatabaseSession::insert and leave it uncommitted. fill inserts the
 * reference cards, then the balances and movements that use their codes, then near-duplicates that
 * differ in period or part, and commits once at the end.
 */
#include "StatementFixture.h"

#include <tuple>

using torvek::test::DatabaseSession;

// A period is given as the first day of its month, because receipt and issue count days from it.
const QDate StatementFixture::march(2024, 3, 1);
const QDate StatementFixture::marchEnd(2024, 3, 31);
// Codes are text, since as numbers they would lose their leading zeros.
const QString StatementFixture::store = QStringLiteral("000001");
const QString StatementFixture::fuelStore = QStringLiteral("000002");
const QString StatementFixture::alfa = QStringLiteral("210001");
const QString StatementFixture::beta = QStringLiteral("210002");
const QString StatementFixture::person = QStringLiteral("400001");
const QString StatementFixture::shop1 = QStringLiteral("300001");
const QString StatementFixture::shop2 = QStringLiteral("300002");
// The first four digits matter: balance and fill store them as BLS. Bolt, nut and washer share
// 1001, petrol, oil and grease share 1003, while cable has 1006 and rack 1091.
const QString StatementFixture::bolt = QStringLiteral("10010001");
const QString StatementFixture::nut = QStringLiteral("10010002");
const QString StatementFixture::washer = QStringLiteral("10010003");
const QString StatementFixture::cable = QStringLiteral("10060001");
const QString StatementFixture::petrol = QStringLiteral("10030001");
const QString StatementFixture::oil = QStringLiteral("10030002");
const QString StatementFixture::grease = QStringLiteral("10030003");
const QString StatementFixture::rack = QStringLiteral("10910001");

// The price is derived from the amount, so 10 pieces for 50 are stored at 5. A zero quantity is
// allowed and gets price 0 instead of a division by zero.
void StatementFixture::balance(DatabaseSession& db, const QString& sklad, const QString& material,
                               double quantity, double amount, const QDate& period, int part) {
    db.insert(QStringLiteral("OSTATKY"), {{"SKLAD", sklad},
                                          {"KOD_MAT", material},
                                          {"BLS", material.left(4)},
                                          {"KOL_VO", quantity},
                                          {"SUMMA", amount},
                                          {"CENA", quantity != 0 ? amount / quantity : 0.0},
                                          {"OT_PERIOD", period},
                                          {"KOD_PART", part}});
}

// day counts from 1 within the period: day 5 of a period starting 1 April is dated 5 April. The
// quantity must not be zero, because the price is amount / quantity, such as 20 / 4 = 5.
void StatementFixture::receipt(DatabaseSession& db, const QString& number, int day,
                               const QString& sklad, const QString& supplier, int account,
                               const QString& material, double quantity, double amount,
                               const QDate& period, int part) {
    db.insert(QStringLiteral("PRIHOD"), {{"NUM_DOK", number},
                                         {"DATE_DOK", period.addDays(day - 1)},
                                         {"NUM_DOK_POR", 1},
                                         {"POLUCH", sklad},
                                         {"POST", supplier},
                                         {"COR_CH", account},
                                         {"KOD_MAT", material},
                                         {"KOL_VO", quantity},
                                         {"KOL_VO_FIKTIV", quantity},
                                         {"SUMMA", amount},
                                         {"CENA", amount / quantity},
                                         {"OT_PERIOD", period},
                                         {"KOD_PART", part}});
}

// Mirrors receipt, but sklad is the sender here and goes to OTPR, while POLUCH, which holds the
// warehouse in PRIHOD, takes the recipient. OTVET is the same person in every row. The quantity
// must not be zero here either.
void StatementFixture::issue(DatabaseSession& db, const QString& number, int day,
                             const QString& sklad, const QString& recipient, int account,
                             const QString& material, double quantity, double amount,
                             const QDate& period, int part) {
    db.insert(QStringLiteral("RASHOD"), {{"NUM_DOK", number},
                                         {"DATE_DOK", period.addDays(day - 1)},
                                         {"NUM_DOK_POR", 1},
                                         {"OTPR", sklad},
                                         {"POLUCH", recipient},
                                         {"OTVET", person},
                                         {"COR_CH", account},
                                         {"KOD_MAT", material},
                                         {"KOL_VO", quantity},
                                         {"KOL_VO_FIKTIV", quantity},
                                         {"SUMMA", amount},
                                         {"CENA", amount / quantity},
                                         {"OT_PERIOD", period},
                                         {"KOD_PART", part}});
}

// Meant to run once per database: it only inserts and does not look for rows from an earlier run.
void StatementFixture::fill(DatabaseSession& db) {
    // All tuples in such a list must deduce to the same type, here a QString and two const char*.
    // The Cyrillic names therefore need fromUtf8 when they are inserted.
    for (const auto& [code, name, kind] :
         {std::tuple{store, "Склад №1", "001"}, std::tuple{fuelStore, "Склад ГСМ", "001"},
          std::tuple{alfa, "ООО «Альфа»", "003"}, std::tuple{beta, "ООО «Бета»", "003"},
          std::tuple{person, "Петров И. В.", "002"}, std::tuple{shop1, "Цех №1", "004"},
          std::tuple{shop2, "Цех №2", "004"}})
        db.insert(QStringLiteral("KART_POST"), {{"SKLAD", code},
                                                {"NAIM", QString::fromUtf8(name)},
                                                {"VID_POST", QString::fromLatin1(kind)}});
    for (const auto& [code, name] :
         {std::tuple{"001", "Метизы"}, std::tuple{"003", "Топливо"}, std::tuple{"005", "Кабель"},
          std::tuple{"013", "Масла"}, std::tuple{"014", "Смазки"}, std::tuple{"015", "Инвентарь"}})
        db.insert(QStringLiteral("KART_GROUP"),
                  {{"NRG", QString::fromLatin1(code)}, {"NAIM", QString::fromUtf8(name)}});
    // Groups 003 and 013 cover petrol and oil but not grease, which is in 014 although it shares
    // their BLS of 1003. Selecting by group and selecting by BLS thus give different results.
    db.insert(QStringLiteral("GSM_GROUP"), {{"KG", QStringLiteral("003")}});
    db.insert(QStringLiteral("GSM_GROUP"), {{"KG", QStringLiteral("013")}});
    for (const auto& [code, name, unit, group] :
         {std::tuple{bolt, "Болт М8", "001", "001"}, std::tuple{nut, "Гайка М8", "001", "001"},
          std::tuple{washer, "Шайба 8", "001", "001"},
          std::tuple{cable, "Кабель ВВГ", "002", "005"},
          std::tuple{petrol, "Бензин АИ-92", "010", "003"},
          std::tuple{oil, "Масло моторное", "010", "013"},
          std::tuple{grease, "Смазка Литол-24", "004", "014"},
          std::tuple{rack, "Стеллаж СТ-1", "001", "015"}})
        db.insert(QStringLiteral("KART_MAT"), {{"KOD_MAT", code},
                                               {"NAIM", QString::fromUtf8(name)},
                                               {"KOD_EDM", QString::fromLatin1(unit)},
                                               {"BLS", code.left(4)},
                                               {"KG", QString::fromLatin1(group)}});

    // With the movements below, bolt ends at 10 + 4 - 3 = 11 for 50 + 20 - 15 = 55, and cable at
    // 100 + 50 - 20 - 0.5 = 129.5 for 2599.5. Washer has a zero balance and no movement.
    balance(db, store, bolt, 10, 50);
    balance(db, store, cable, 100, 2000);
    balance(db, store, washer, 0, 0);
    balance(db, store, rack, 2, 7000);
    receipt(db, QStringLiteral("П-1"), 5, store, beta, 6001, bolt, 4, 20);
    receipt(db, QStringLiteral("П-2"), 6, store, alfa, 6001, cable, 50, 1000);
    // Nut has no balance row, so it enters the store only through this receipt.
    receipt(db, QStringLiteral("П-3"), 7, store, person, 7101, nut, 100, 100.5);
    issue(db, QStringLiteral("Т-1"), 12, store, shop2, 2001, bolt, 3, 15);
    issue(db, QStringLiteral("Т-2"), 13, store, shop1, 2301, cable, 20, 400);
    // A fractional quantity at price 1, while the other cable rows are at 20.
    issue(db, QStringLiteral("Т-3"), 14, store, shop2, 2001, cable, 0.5, 0.5);
    issue(db, QStringLiteral("Т-4"), 15, store, shop1, 2601, rack, 1, 3500);

    // The fuel store has no balance rows; its petrol comes from this receipt at 50 a unit, and the
    // petrol issues below keep that price (630 / 12.6 = 50).
    receipt(db, QStringLiteral("П-4"), 2, fuelStore, alfa, 6001, petrol, 1000, 50000);
    issue(db, QStringLiteral("Г-1"), 10, fuelStore, shop1, 2301, petrol, 12.6, 630);
    issue(db, QStringLiteral("Г-2"), 11, fuelStore, shop2, 2301, petrol, 100, 5000);
    issue(db, QStringLiteral("Г-3"), 11, fuelStore, shop2, 2301, oil, 4, 800);
    issue(db, QStringLiteral("Г-4"), 11, fuelStore, shop2, 2301, grease, 2, 380);
    // Belongs to an earlier period and is dated 20 January 2024. Petrol for shop1 is therefore
    // 12.6 in March but 42.6 counted from January, part 0 only.
    issue(db, QStringLiteral("Г-5"), 20, fuelStore, shop1, 2301, petrol, 30, 1500,
          QDate(2024, 1, 1));

    // What none of the statements of warehouse 000001, March, part 0 shows.
    receipt(db, QStringLiteral("Ч-1"), 5, store, alfa, 6001, bolt, 1, 7, march, 1);
    receipt(db, QStringLiteral("А-1"), 5, store, alfa, 6001, bolt, 1, 9, QDate(2024, 4, 1));
    // Same store, material and period as the first bolt balance; only the part tells them apart,
    // and its price of 6 instead of 5 changes the sums if the two are mixed.
    balance(db, store, bolt, 5, 30, march, 1);
    issue(db, QStringLiteral("Г-6"), 11, fuelStore, shop1, 2301, petrol, 7, 350, march, 1);
    // Dated 11 March 2023, so a selection that compares the month without the year would pick it
    // up.
    issue(db, QStringLiteral("Г-7"), 11, fuelStore, shop1, 2301, petrol, 9, 450, QDate(2023, 3, 1));
    // The only commit in fill: if an insert throws, this line is not reached and none of the rows
    // are committed.
    db.commit();
}
