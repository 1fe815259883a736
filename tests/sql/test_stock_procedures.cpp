// The stock figures the server computes for the row rules and the entry
// dialogs: the checks before a stock row is stored, the balance of one
// material, the document totals, the average price, the movements of one
// material, the mirrored receipt of an issue to an accountable person, and
// the lock that keeps two workstations from issuing the same last units.
#include "DatabaseSession.h"
#include "support/TestDatabase.h"

#include "platform/fb/Error.h"

#include <ibase.h>

#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <tuple>

using namespace torvek;

namespace {

const QDate march(2024, 3, 1);
const QDate marchEnd(2024, 3, 31);
const QString store = QStringLiteral("000001");
const QString otherStore = QStringLiteral("000002");
const QString supplier = QStringLiteral("000003");
const QString person = QStringLiteral("000009");
const QString otherPerson = QStringLiteral("000010");
const QString bolt = QStringLiteral("10010001");   // figures, totals, movements
const QString nut = QStringLiteral("10010002");    // other lines of the same documents
const QString paint = QStringLiteral("10010003");  // average price worked example
const QString cement = QStringLiteral("10010005"); // average price fallback
const QString oil = QStringLiteral("10010006");    // fallback from rounding noise
const QString cable = QStringLiteral("10010007");  // mirrored receipts
const QString unknown = QStringLiteral("10019999");
// Keys that the rows of all three stock tables share on purpose: the row
// left out of a check is left out of its own table only.
constexpr int sharedKey = 101;
constexpr int newKey = 999999;
// An issue to an accountable person that the calls of every procedure use.
constexpr int issueToPerson = 102;

QVariantList figures(const QVariantMap& row) {
    QVariantList values;
    for (const char* column : {"OSTATKY_KOL_VO", "RASHOD_KOL_VO", "PRIHOD_KOL_VO", "OSTATKY_SUMMA",
                               "RASHOD_SUMMA", "PRIHOD_SUMMA"})
        values << row.value(QString::fromLatin1(column)).toDouble();
    return values;
}

} // namespace

class TestStockProcedures : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> database_;
    std::unique_ptr<test::DatabaseSession> session_;

    test::DatabaseSession& db() { return *session_; }

    std::unique_ptr<test::DatabaseSession>
    workstation(fb::Transaction::Options options = {},
                const QString& user = QStringLiteral("SYSDBA")) {
        return std::make_unique<test::DatabaseSession>(database_->params(user), options);
    }

    // A row under the given key, or under the next key when none is given.
    int insertWithKey(const QString& table, QVariantMap row, const QVariant& idnum) {
        if (idnum.isValid())
            row.insert(QStringLiteral("IDNUM"), idnum);
        return db().insert(table, row);
    }

    int balance(const QString& sklad, const QString& mat, QDate period, int part, double kolVo,
                double summa, QVariant idnum = {}) {
        const QVariantMap row{{"SKLAD", sklad},      {"KOD_MAT", mat},       {"BLS", mat.left(4)},
                              {"OT_PERIOD", period}, {"KOD_PART", part},     {"KOL_VO", kolVo},
                              {"SUMMA", summa},      {"CENA", summa / kolVo}};
        return insertWithKey(QStringLiteral("OSTATKY"), row, idnum);
    }

    int receipt(const QString& poluch, const QString& post, const QString& mat, QDate period,
                int part, const QString& numDok, QDate dateDok, double kolVo, double summa,
                QVariant idnum = {}) {
        const QVariantMap row{{"POLUCH", poluch},      {"POST", post},     {"KOD_MAT", mat},
                              {"OT_PERIOD", period},   {"KOD_PART", part}, {"NUM_DOK", numDok},
                              {"DATE_DOK", dateDok},   {"KOL_VO", kolVo},  {"SUMMA", summa},
                              {"CENA", summa / kolVo}, {"COR_CH", 1001}};
        return insertWithKey(QStringLiteral("PRIHOD"), row, idnum);
    }

    int issue(const QString& otpr, const QString& poluch, const QString& mat, QDate period,
              int part, const QString& numDok, QDate dateDok, double kolVo, double summa,
              QVariant idnum = {}) {
        const QVariantMap row{{"OTPR", otpr},      {"POLUCH", poluch},      {"OTVET", otpr},
                              {"KOD_MAT", mat},    {"OT_PERIOD", period},   {"KOD_PART", part},
                              {"NUM_DOK", numDok}, {"DATE_DOK", dateDok},   {"KOL_VO", kolVo},
                              {"SUMMA", summa},    {"CENA", summa / kolVo}, {"COR_CH", 1001}};
        return insertWithKey(QStringLiteral("RASHOD"), row, idnum);
    }

    QVariantMap checkRashod(test::DatabaseSession& session, const QString& mat, int idnum) {
        return session.single(
            QStringLiteral("SELECT * FROM CHECK_VALIDATE_RASHOD(?, ?, ?, ?, ?, ?)"),
            {march, marchEnd, mat, store, idnum, 0});
    }

    static double remaining(const QVariantMap& row) {
        return row.value(QStringLiteral("OSTATKY_KOL_VO")).toDouble() -
               row.value(QStringLiteral("RASHOD_KOL_VO")).toDouble() +
               row.value(QStringLiteral("PRIHOD_KOL_VO")).toDouble();
    }

    double middlePrice(const QString& mat, QVariant date) {
        const QVariantMap row =
            date.isValid()
                ? db().single(QStringLiteral("SELECT CENA FROM GET_MIDDLE_CENA2(?, ?, ?, ?, ?, ?)"),
                              {march, marchEnd, store, mat, date, 0})
                : db().single(QStringLiteral("SELECT CENA FROM GET_MIDDLE_CENA(?, ?, ?, ?, ?)"),
                              {march, marchEnd, store, mat, 0});
        return row.value(QStringLiteral("CENA")).toDouble();
    }

    QList<QVariantMap> mirrorsOf(int issueKey) {
        return db().select(QStringLiteral("SELECT * FROM PRIHOD WHERE IDNUM_RASHOD = ?"),
                           {issueKey});
    }

    QVariantMap mirrorOf(int issueKey) {
        const QList<QVariantMap> mirrors = mirrorsOf(issueKey);
        if (mirrors.size() != 1)
            throw fb::Error::client(QStringLiteral("%1 mirrors").arg(mirrors.size()));
        return mirrors.first();
    }

    void updateMirror(int issueKey) {
        QCOMPARE(
            db().select(QStringLiteral("SELECT STATUS FROM UPDATE_MIRROR_PRIHOD(?)"), {issueKey})
                .size(),
            1);
        db().commit();
    }

    // Whether the call fails for a row lock another workstation holds; any
    // other error fails the test.
    static bool lockConflictIn(const std::function<void()>& call) {
        try {
            call();
            return false;
        } catch (const fb::Error& error) {
            if (error.hasEngineCode(isc_update_conflict) ||
                error.hasEngineCode(isc_lock_conflict) || error.hasEngineCode(isc_lock_timeout))
                return true;
            throw;
        }
    }

    void addEveryProcedureCall();

private Q_SLOTS:
    void initTestCase() {
        database_ = std::make_unique<test::TestDatabase>();
        session_ = workstation();
        for (const auto& [sklad, naim, kind] :
             {std::tuple{store, "Склад №1", "001"}, std::tuple{otherStore, "Склад №2", "001"},
              std::tuple{supplier, "ООО Поставщик", "003"},
              std::tuple{person, "Иванов И.И.", "002"},
              std::tuple{otherPerson, "Петров П.П.", "002"}})
            db().insert(QStringLiteral("KART_POST"), {{"SKLAD", sklad},
                                                      {"NAIM", QString::fromUtf8(naim)},
                                                      {"VID_POST", QString::fromLatin1(kind)}});
        for (const auto& [kod, naim, edm] :
             {std::tuple{bolt, "Болт М10", "001"}, std::tuple{nut, "Гайка М10", "001"},
              std::tuple{paint, "Краска ПФ-115", "004"}, std::tuple{cement, "Цемент М400", "004"},
              std::tuple{oil, "Масло И-20", "010"}, std::tuple{cable, "Кабель ВВГ", "002"}})
            db().insert(QStringLiteral("KART_MAT"), {{"KOD_MAT", kod},
                                                     {"NAIM", QString::fromUtf8(naim)},
                                                     {"KOD_EDM", QString::fromLatin1(edm)},
                                                     {"BLS", kod.left(4)},
                                                     {"KG", "999"}});

        // The bolt at the store in March, part 0: brought in 10 for 100.00,
        // received 5 for 60.00 and 3 for 33.00, issued 4 for 40.00 and 2 for
        // 20.00. Rows of other periods, parts and warehouses around it.
        balance(store, bolt, march, 0, 10, 100, sharedKey);
        balance(store, bolt, QDate(2024, 2, 1), 0, 99, 990);
        balance(store, bolt, march, 1, 50, 500);
        balance(otherStore, bolt, march, 0, 7, 70);
        receipt(store, supplier, bolt, march, 0, QStringLiteral("П-1"), QDate(2024, 3, 5), 5, 60,
                sharedKey);
        receipt(store, supplier, bolt, march, 0, QStringLiteral("П-1"), QDate(2024, 3, 5), 3, 33);
        receipt(otherStore, store, bolt, march, 0, QStringLiteral("П-1"), QDate(2024, 3, 5), 2, 20);
        receipt(store, supplier, nut, march, 0, QStringLiteral("П-2"), QDate(2024, 3, 6), 1, 1);
        issue(store, otherStore, bolt, march, 0, QStringLiteral("Т-7"), QDate(2024, 3, 12), 4, 40,
              sharedKey);
        issue(store, otherStore, bolt, march, 0, QStringLiteral("Т-8"), QDate(2024, 3, 14), 2, 20);
        issue(store, otherStore, nut, march, 0, QStringLiteral("Т-7"), QDate(2024, 3, 12), 1.5, 30);
        issue(store, otherStore, bolt, QDate(2024, 4, 1), 0, QStringLiteral("Т-9"),
              QDate(2024, 4, 2), 100, 1000);
        issue(store, otherStore, bolt, march, 1, QStringLiteral("Т-7"), QDate(2024, 3, 12), 9, 90);
        issue(otherStore, store, nut, march, 0, QStringLiteral("Т-7"), QDate(2024, 3, 12), 8, 80);

        // The paint (average price worked example, see averagePrice).
        balance(store, paint, march, 0, 10, 100);
        receipt(store, supplier, paint, march, 0, QStringLiteral("П-3"), QDate(2024, 3, 5), 20,
                260);
        issue(store, otherStore, paint, march, 0, QStringLiteral("Т-3"), QDate(2024, 3, 10), 15,
              180);
        receipt(store, supplier, paint, march, 0, QStringLiteral("П-4"), QDate(2024, 3, 20), 5, 75);
        issue(store, otherStore, paint, march, 0, QStringLiteral("Т-4"), QDate(2024, 3, 25), 10,
              130);
        receipt(store, supplier, paint, march, 1, QStringLiteral("П-5"), QDate(2024, 3, 6), 100,
                9900);

        // The cement: received in February at 12.50 and in March at 15.00,
        // all of March's issued again.
        receipt(store, supplier, cement, QDate(2024, 2, 1), 0, QStringLiteral("П-6"),
                QDate(2024, 2, 10), 4, 50);
        receipt(store, supplier, cement, march, 0, QStringLiteral("П-7"), QDate(2024, 3, 3), 2, 30);
        issue(store, otherStore, cement, march, 0, QStringLiteral("Т-5"), QDate(2024, 3, 8), 2, 30);

        // The oil: 0.3 received at 10.00, issued as 0.1 and 0.2 with amounts
        // that do not add up; what remains is rounding noise.
        receipt(store, supplier, oil, march, 0, QStringLiteral("П-8"), QDate(2024, 3, 4), 0.3, 3);
        issue(store, otherStore, oil, march, 0, QStringLiteral("Т-6"), QDate(2024, 3, 5), 0.1, 1);
        issue(store, otherStore, oil, march, 0, QStringLiteral("Т-6"), QDate(2024, 3, 5), 0.2,
              1.99);
        issue(store, otherPerson, nut, march, 0, QStringLiteral("Т-40"), QDate(2024, 3, 28), 1, 1,
              issueToPerson);
        db().commit();
    }

    void cleanupTestCase() {
        session_.reset();
        database_.reset();
    }

    void checkFigures_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("mat");
        QTest::addColumn<int>("idnum");
        QTest::addColumn<QVariantList>("expected");
        // OSTATKY, RASHOD, PRIHOD quantities, then the same amounts.
        QTest::newRow("issue: its own line left out")
            << "CHECK_VALIDATE_RASHOD" << bolt << sharedKey
            << QVariantList{10.0, 2.0, 8.0, 100.0, 20.0, 93.0};
        QTest::newRow("issue: a new line") << "CHECK_VALIDATE_RASHOD" << bolt << newKey
                                           << QVariantList{10.0, 6.0, 8.0, 100.0, 60.0, 93.0};
        QTest::newRow("receipt: its own line left out")
            << "CHECK_VALIDATE_PRIHOD" << bolt << sharedKey
            << QVariantList{10.0, 6.0, 3.0, 100.0, 60.0, 33.0};
        QTest::newRow("receipt: a new line") << "CHECK_VALIDATE_PRIHOD" << bolt << newKey
                                             << QVariantList{10.0, 6.0, 8.0, 100.0, 60.0, 93.0};
        QTest::newRow("balance: its own row left out")
            << "CHECK_VALIDATE_OSTATKY" << bolt << sharedKey
            << QVariantList{0.0, 6.0, 8.0, 0.0, 60.0, 93.0};
        QTest::newRow("balance: a new row") << "CHECK_VALIDATE_OSTATKY" << bolt << newKey
                                            << QVariantList{10.0, 6.0, 8.0, 100.0, 60.0, 93.0};
        QTest::newRow("a material with no rows") << "CHECK_VALIDATE_RASHOD" << unknown << newKey
                                                 << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    }

    // The figures without the row being saved, of the period, part and
    // warehouse only.
    void checkFigures() {
        QFETCH(QString, procedure);
        QFETCH(QString, mat);
        QFETCH(int, idnum);
        QFETCH(QVariantList, expected);
        const QVariantMap row =
            db().single(QStringLiteral("SELECT * FROM %1(?, ?, ?, ?, ?, ?)").arg(procedure),
                        {march, marchEnd, mat, store, idnum, 0});
        QCOMPARE(figures(row), expected);
        QCOMPARE(row.value(QStringLiteral("NAIM_EDM")).toString().trimmed(),
                 mat == unknown ? QString() : QStringLiteral("ШТ"));
        db().commit();
    }

    // A row with a key part still empty is checked before the emptiness
    // rules refuse it: zeros, no error.
    void checkOfAnIncompleteRow() {
        const QVariantMap row =
            db().single(QStringLiteral("SELECT * FROM CHECK_VALIDATE_RASHOD(?, ?, ?, ?, ?, ?)"),
                        {march, marchEnd, QVariant(), store, newKey, 0});
        QCOMPARE(figures(row), (QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
        db().commit();
    }

    void balanceOfOneMaterial_data() {
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QString>("sklad");
        QTest::addColumn<int>("part");
        QTest::addColumn<QVariantList>("expected");
        QTest::addColumn<QString>("unit");
        QTest::newRow("the store")
            << bolt << store << 0 << QVariantList{10.0, 6.0, 8.0, 100.0, 60.0, 93.0} << "ШТ";
        QTest::newRow("another part")
            << bolt << store << 1 << QVariantList{50.0, 9.0, 0.0, 500.0, 90.0, 0.0} << "ШТ";
        QTest::newRow("the store as a supplier is another warehouse's receipt")
            << bolt << otherStore << 0 << QVariantList{7.0, 0.0, 2.0, 70.0, 0.0, 20.0} << "ШТ";
        QTest::newRow("another unit")
            << paint << store << 0 << QVariantList{10.0, 25.0, 25.0, 100.0, 310.0, 335.0} << "КГ";
        QTest::newRow("no such material")
            << unknown << store << 0 << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, 0.0} << "";
    }

    // GET_KOL_VO_MAT takes the material before the warehouse.
    void balanceOfOneMaterial() {
        QFETCH(QString, mat);
        QFETCH(QString, sklad);
        QFETCH(int, part);
        QFETCH(QVariantList, expected);
        QFETCH(QString, unit);
        const QVariantMap row =
            db().single(QStringLiteral("SELECT * FROM GET_KOL_VO_MAT(?, ?, ?, ?, ?)"),
                        {march, marchEnd, mat, sklad, part});
        QCOMPARE(figures(row), expected);
        QCOMPARE(row.value(QStringLiteral("NAIM_EDM")).toString().trimmed(), unit);
    }

    void documentTotals_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("numDok");
        QTest::addColumn<QDate>("dateDok");
        QTest::addColumn<QString>("sklad");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("idnum");
        QTest::addColumn<double>("kolVo");
        QTest::addColumn<double>("summa");
        QTest::addColumn<double>("allKolVo");
        QTest::addColumn<double>("allSumma");
        const QDate day12(2024, 3, 12);
        const QDate day5(2024, 3, 5);
        // Issue document Т-7 of 12.03 at the store: the bolt line (key 101,
        // 4 for 40.00) and the nut line (1.5 for 30.00).
        QTest::newRow("issue: stored line at its values")
            << "GET_SUM_RAS_DOK"
            << "Т-7" << day12 << store << 0 << sharedKey << 4.0 << 40.0 << 5.5 << 70.0;
        QTest::newRow("issue: stored line typed anew")
            << "GET_SUM_RAS_DOK"
            << "Т-7" << day12 << store << 0 << sharedKey << 10.0 << 100.0 << 11.5 << 130.0;
        QTest::newRow("issue: a new line")
            << "GET_SUM_RAS_DOK"
            << "Т-7" << day12 << store << 0 << newKey << 2.0 << 25.0 << 7.5 << 95.0;
        QTest::newRow("issue: another part")
            << "GET_SUM_RAS_DOK"
            << "Т-7" << day12 << store << 1 << newKey << 1.0 << 1.0 << 10.0 << 91.0;
        QTest::newRow("issue: another date")
            << "GET_SUM_RAS_DOK"
            << "Т-7" << day12.addDays(1) << store << 0 << newKey << 1.0 << 1.0 << 1.0 << 1.0;
        QTest::newRow("issue: another warehouse")
            << "GET_SUM_RAS_DOK"
            << "Т-7" << day12 << otherStore << 0 << newKey << 0.0 << 0.0 << 8.0 << 80.0;
        // Receipt document П-1 of 05.03 into the store: 5 for 60.00 (key
        // 101) and 3 for 33.00; the same number into the other warehouse.
        QTest::newRow("receipt: stored line at its values")
            << "GET_SUM_PRIH_DOK"
            << "П-1" << day5 << store << 0 << sharedKey << 5.0 << 60.0 << 8.0 << 93.0;
        QTest::newRow("receipt: stored line typed anew")
            << "GET_SUM_PRIH_DOK"
            << "П-1" << day5 << store << 0 << sharedKey << 6.0 << 72.0 << 9.0 << 105.0;
        QTest::newRow("receipt: a new line")
            << "GET_SUM_PRIH_DOK"
            << "П-1" << day5 << store << 0 << newKey << 1.0 << 10.0 << 9.0 << 103.0;
        QTest::newRow("receipt: another warehouse")
            << "GET_SUM_PRIH_DOK"
            << "П-1" << day5 << otherStore << 0 << newKey << 0.0 << 0.0 << 2.0 << 20.0;
    }

    // The whole document of the line, the line counted at its typed values.
    void documentTotals() {
        QFETCH(QString, procedure);
        QFETCH(QString, numDok);
        QFETCH(QDate, dateDok);
        QFETCH(QString, sklad);
        QFETCH(int, part);
        QFETCH(int, idnum);
        QFETCH(double, kolVo);
        QFETCH(double, summa);
        QFETCH(double, allKolVo);
        QFETCH(double, allSumma);
        const QVariantMap row = db().single(
            QStringLiteral("SELECT * FROM %1(?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(procedure),
            {march, marchEnd, numDok, dateDok, kolVo, summa, idnum, part, sklad});
        QCOMPARE(row.value(QStringLiteral("ALL_KOL_VO")).toDouble(), allKolVo);
        QCOMPARE(row.value(QStringLiteral("ALL_SUMMA")).toDouble(), allSumma);
    }

    void averagePrice_data() {
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QVariant>("date");
        QTest::addColumn<double>("price");
        // The paint at the store, March, part 0:
        //   brought in      10   for 100.00
        //   05.03 received  20   for 260.00   -> 30 for 360.00
        //   10.03 issued    15   for 180.00   -> 15 for 180.00
        //   20.03 received   5   for  75.00   -> 20 for 255.00
        //   25.03 issued    10   for 130.00   -> 10 for 125.00
        // (part 1's receipt of 100 for 9900.00 does not count). The price is
        // what remains divided by how much remains:
        //   the whole period    125.00 / 10 = 12.50
        //   as of 04.03         100.00 / 10 = 10.00 (only what was brought in)
        //   as of 05.03         360.00 / 30 = 12.00 (that day's receipt counts)
        //   as of 15.03         180.00 / 15 = 12.00
        //   as of 20.03         255.00 / 20 = 12.75
        //   as of 31.03         125.00 / 10 = 12.50
        QTest::newRow("whole period") << paint << QVariant() << 12.5;
        QTest::newRow("as of 04.03") << paint << QVariant(QDate(2024, 3, 4)) << 10.0;
        QTest::newRow("as of 05.03") << paint << QVariant(QDate(2024, 3, 5)) << 12.0;
        QTest::newRow("as of 15.03") << paint << QVariant(QDate(2024, 3, 15)) << 12.0;
        QTest::newRow("as of 20.03") << paint << QVariant(QDate(2024, 3, 20)) << 12.75;
        QTest::newRow("as of 31.03") << paint << QVariant(QDate(2024, 3, 31)) << 12.5;
        // The cement: February's receipt 4 for 50.00 (12.50), March brings
        // nothing in, 03.03 received 2 for 30.00 (15.00), 08.03 issued 2.
        //   the whole period: nothing remains, last receipt 03.03: 15.00
        //   as of 02.03: nothing yet, last receipt 10.02:             12.50
        //   as of 05.03: 2 remain for 30.00:                          15.00
        //   as of 09.03: nothing remains, last receipt 03.03:         15.00
        QTest::newRow("nothing remains: last receipt") << cement << QVariant() << 15.0;
        QTest::newRow("nothing yet: last receipt before the date")
            << cement << QVariant(QDate(2024, 3, 2)) << 12.5;
        QTest::newRow("something remains at the date")
            << cement << QVariant(QDate(2024, 3, 5)) << 15.0;
        QTest::newRow("nothing remains at the date")
            << cement << QVariant(QDate(2024, 3, 9)) << 15.0;
        // The oil: 0.3 - 0.1 - 0.2 leaves about 5.6e-17 with 0.01 of amount;
        // the quotient would be about 1.8e14. Its last receipt: 3.00 / 0.3.
        QTest::newRow("rounding noise remains: last receipt") << oil << QVariant() << 10.0;
        QTest::newRow("never received") << unknown << QVariant() << 0.0;
        QTest::newRow("never received, with a date")
            << unknown << QVariant(QDate(2024, 3, 9)) << 0.0;
    }

    void averagePrice() {
        QFETCH(QString, mat);
        QFETCH(QVariant, date);
        QFETCH(double, price);
        QCOMPARE(middlePrice(mat, date), price);
    }

    void movementsOfOneMaterial_data() {
        QTest::addColumn<QString>("mat");
        QTest::addColumn<QVariantList>("expected");
        QTest::addColumn<QString>("name");
        // Brought in, received, issued, remaining; quantity then amount.
        QTest::newRow("bolt") << bolt
                              << QVariantList{10.0, 100.0, 8.0, 93.0, 6.0, 60.0, 12.0, 133.0}
                              << "Болт М10";
        QTest::newRow("no such material")
            << unknown << QVariantList{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0} << "";
    }

    void movementsOfOneMaterial() {
        QFETCH(QString, mat);
        QFETCH(QVariantList, expected);
        QFETCH(QString, name);
        const QList<QVariantMap> rows =
            db().select(QStringLiteral("SELECT * FROM GET_DV_MAT(?, ?, ?, ?, ?) ORDER BY IDNUM"),
                        {march, marchEnd, store, mat, 0});
        QCOMPARE(rows.size(), 4);
        QVariantList values;
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].value(QStringLiteral("IDNUM")).toInt(), i + 1);
            values << rows[i].value(QStringLiteral("KOL_VO")).toDouble()
                   << rows[i].value(QStringLiteral("SUMMA")).toDouble();
        }
        QCOMPARE(values, expected);
        QCOMPARE(rows[0].value(QStringLiteral("NAIM_MAT")).toString().trimmed(), name);
    }

    // The accountable person receives what the store issues to him, and the
    // receipt follows the issue through corrections until it is deleted.
    void mirroredReceipt() {
        const QDate day(2024, 3, 15);
        const int first =
            issue(store, person, cable, march, 0, QStringLiteral("Т-20"), day, 30, 450);
        const int second =
            issue(store, person, cable, march, 0, QStringLiteral("Т-20"), day, 5, 75);
        db().commit();
        updateMirror(first);
        updateMirror(second);

        QVariantMap mirror = mirrorOf(first);
        const int mirrorKey = mirror.value(QStringLiteral("IDNUM")).toInt();
        QVERIFY(mirrorKey > 0);
        const QVariantMap expected{{"POLUCH", person},
                                   {"POST", store},
                                   {"KOD_MAT", cable},
                                   {"KOL_VO", 30.0},
                                   {"SUMMA", 450.0},
                                   {"CENA", 15.0},
                                   {"NUM_DOK", "Т-20"},
                                   {"KOD_PART", 0},
                                   {"DATE_DOK", QDateTime(day, QTime(0, 0))},
                                   {"OT_PERIOD", QDateTime(march, QTime(0, 0))}};
        for (auto it = expected.begin(); it != expected.end(); ++it)
            QCOMPARE(mirror.value(it.key()).toString(), it.value().toString());
        const QVariantMap personBalance =
            db().single(QStringLiteral("SELECT * FROM GET_KOL_VO_MAT(?, ?, ?, ?, ?)"),
                        {march, marchEnd, cable, person, 0});
        QCOMPARE(personBalance.value(QStringLiteral("PRIHOD_KOL_VO")).toDouble(), 35.0);

        // A correction refreshes the same receipt; the other issue of the same
        // document keeps its own.
        db().execute(QStringLiteral("UPDATE RASHOD SET KOL_VO = 20, SUMMA = 300, NUM_DOK = ? "
                                    "WHERE IDNUM = ?"),
                     {QStringLiteral("Т-21"), first});
        db().commit();
        updateMirror(first);
        mirror = mirrorOf(first);
        QCOMPARE(mirror.value(QStringLiteral("IDNUM")).toInt(), mirrorKey);
        QCOMPARE(mirror.value(QStringLiteral("KOL_VO")).toDouble(), 20.0);
        QCOMPARE(mirror.value(QStringLiteral("SUMMA")).toDouble(), 300.0);
        QCOMPARE(mirror.value(QStringLiteral("NUM_DOK")).toString(), QStringLiteral("Т-21"));
        QCOMPARE(mirrorOf(second).value(QStringLiteral("KOL_VO")).toDouble(), 5.0);
        QCOMPARE(mirrorOf(second).value(QStringLiteral("NUM_DOK")).toString(),
                 QStringLiteral("Т-20"));

        // Issued to a warehouse instead: the person no longer receives it.
        db().execute(QStringLiteral("UPDATE RASHOD SET POLUCH = ? WHERE IDNUM = ?"),
                     {otherStore, first});
        db().commit();
        updateMirror(first);
        QVERIFY(mirrorsOf(first).isEmpty());

        // Deleting the issue removes its receipt only.
        QCOMPARE(db().single(QStringLiteral("SELECT STATUS FROM DELETE_MIRROR_PRIHOD(?)"), {second})
                     .value(QStringLiteral("STATUS"))
                     .toInt(),
                 1);
        db().commit();
        QVERIFY(mirrorsOf(second).isEmpty());
        QCOMPARE(db().select(QStringLiteral("SELECT IDNUM FROM RASHOD WHERE IDNUM = ?"), {second})
                     .size(),
                 1);
        QCOMPARE(db().select(QStringLiteral("SELECT IDNUM FROM PRIHOD WHERE POLUCH = ?"), {person})
                     .size(),
                 0);
    }

    void issueWaitsForTheOtherWorkstation_data() {
        QTest::addColumn<QString>("mat");
        QTest::addColumn<bool>("lockedBefore");
        QTest::addColumn<bool>("firstPosts");
        QTest::addColumn<double>("secondSees");
        QTest::newRow("first issue of the material") << "10010008" << false << true << 0.0;
        QTest::newRow("material issued before") << "10010009" << true << true << 0.0;
        QTest::newRow("the first one's issue rolled back") << "10010012" << false << false << 5.0;
    }

    // Two workstations issue the last 5 units at once. The second one's
    // check waits until the first one's transaction ends and then sees what
    // it committed.
    void issueWaitsForTheOtherWorkstation() {
        QFETCH(QString, mat);
        QFETCH(bool, lockedBefore);
        QFETCH(bool, firstPosts);
        QFETCH(double, secondSees);
        balance(store, mat, march, 0, 5, 50);
        db().commit();
        if (lockedBefore) {
            checkRashod(db(), mat, newKey);
            db().commit();
        }

        auto first = workstation();
        QCOMPARE(remaining(checkRashod(*first, mat, newKey)), 5.0);
        first->insert(QStringLiteral("RASHOD"), {{"OTPR", store},
                                                 {"POLUCH", otherStore},
                                                 {"OTVET", store},
                                                 {"KOD_MAT", mat},
                                                 {"OT_PERIOD", march},
                                                 {"KOD_PART", 0},
                                                 {"NUM_DOK", "Т-30"},
                                                 {"DATE_DOK", QDate(2024, 3, 20)},
                                                 {"KOL_VO", 5.0},
                                                 {"SUMMA", 50.0},
                                                 {"COR_CH", 1001}});

        std::atomic<bool> started = false;
        auto second = std::async(std::launch::async, [&] {
            auto session = workstation();
            started = true;
            const double left = remaining(checkRashod(*session, mat, newKey));
            session->rollback();
            return left;
        });
        QTRY_VERIFY(started.load());
        QVERIFY(second.wait_for(std::chrono::milliseconds(1500)) == std::future_status::timeout);
        if (firstPosts)
            first->commit();
        else
            first->rollback();
        QVERIFY(second.wait_for(std::chrono::seconds(8)) == std::future_status::ready);
        QCOMPARE(second.get(), secondSees);
    }

    // A lock held longer than the other workstation's lock timeout ends its
    // check after one timeout, not after retries. The engine reports a
    // timed-out wait for a row lock as an update conflict, and ends a wait
    // of N seconds between N - 1 and N seconds after it began.
    void issueCheckTimesOut() {
        const QString mat = QStringLiteral("10010010");
        balance(store, mat, march, 0, 5, 50);
        db().commit();
        auto first = workstation();
        checkRashod(*first, mat, newKey);

        auto second = workstation(fb::Transaction::Options{.lockTimeoutSeconds = 2});
        QElapsedTimer waited;
        waited.start();
        QVERIFY(lockConflictIn([&] { checkRashod(*second, mat, newKey); }));
        QVERIFY2(waited.elapsed() >= 900 && waited.elapsed() < 6000,
                 qPrintable(QString::number(waited.elapsed())));
        second->rollback();
        first->rollback();
        // Once released, the lock is free for the next check.
        QCOMPARE(remaining(checkRashod(*second, mat, newKey)), 5.0);
        second->rollback();
    }

    void correctionOfAReceiptTakesTheLock_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("waits");
        QTest::newRow("receipt correction") << "CHECK_VALIDATE_PRIHOD" << true << true;
        QTest::newRow("new receipt") << "CHECK_VALIDATE_PRIHOD" << false << false;
        QTest::newRow("balance correction") << "CHECK_VALIDATE_OSTATKY" << true << true;
        QTest::newRow("new balance") << "CHECK_VALIDATE_OSTATKY" << false << false;
    }

    // A correction can lower the stock like an issue, so it waits for an
    // issue check of the same material; a new row only adds to the stock.
    void correctionOfAReceiptTakesTheLock() {
        QFETCH(QString, procedure);
        QFETCH(bool, stored);
        QFETCH(bool, waits);
        const QString mat = QStringLiteral("10010011");
        const int key = procedure == QStringLiteral("CHECK_VALIDATE_PRIHOD")
                            ? receipt(store, supplier, mat, march, 0, QStringLiteral("П-30"),
                                      QDate(2024, 3, 2), 5, 50)
                            : balance(store, mat, march, 0, 5, 50);
        db().commit();
        auto first = workstation();
        checkRashod(*first, mat, newKey);

        auto second = workstation(fb::Transaction::Options{.lockTimeoutSeconds = 1});
        QCOMPARE(lockConflictIn([&] {
                     second->single(
                         QStringLiteral("SELECT * FROM %1(?, ?, ?, ?, ?, ?)").arg(procedure),
                         {march, marchEnd, mat, store, stored ? key : newKey, 0});
                 }),
                 waits);
        second->rollback();
        first->rollback();
    }

    void everyProcedure_data() { addEveryProcedureCall(); }

    // No call reads a stock table or a catalogue in full.
    void everyProcedure() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const qint64 before = db().sequentialReads();
        QVERIFY(!db().select(sql, params).isEmpty());
        QCOMPARE(db().sequentialReads() - before, 0);
    }

    void runsWithOnlyTheRightToExecute_data() { addEveryProcedureCall(); }

    // The procedures hold their own rights: a user who may only run them
    // reads and writes the tables through them.
    void runsWithOnlyTheRightToExecute() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        const QString procedure = sql.section(u' ', 3, 3).section(u'(', 0, 0);
        const QString user = QStringLiteral("KLADOVSHCHIK");
        // The lock rows are made anew, by this user.
        database_->execute(
            {QStringLiteral("DELETE FROM STOCK_LOCK"),
             QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO %2").arg(procedure, user)});
        auto storekeeper = workstation({}, user);
        QVERIFY(!storekeeper->select(sql, params).isEmpty());
        storekeeper->commit();
        try {
            storekeeper->select(QStringLiteral("SELECT COUNT(*) FROM RASHOD"));
            QFAIL("the user reads RASHOD directly");
        } catch (const fb::Error& error) {
            QCOMPARE(error.sqlcode(), -551);
        }
    }
};

void TestStockProcedures::addEveryProcedureCall() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    const QDate day(2024, 3, 12);
    const struct {
        const char* sql;
        QVariantList params;
    } calls[] = {
        {"SELECT * FROM CHECK_VALIDATE_PRIHOD(?, ?, ?, ?, ?, ?)",
         {march, marchEnd, bolt, store, sharedKey, 0}},
        {"SELECT * FROM CHECK_VALIDATE_OSTATKY(?, ?, ?, ?, ?, ?)",
         {march, marchEnd, bolt, store, sharedKey, 0}},
        {"SELECT * FROM CHECK_VALIDATE_RASHOD(?, ?, ?, ?, ?, ?)",
         {march, marchEnd, bolt, store, sharedKey, 0}},
        {"SELECT * FROM GET_KOL_VO_MAT(?, ?, ?, ?, ?)", {march, marchEnd, bolt, store, 0}},
        {"SELECT * FROM GET_SUM_PRIH_DOK(?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {march, marchEnd, QStringLiteral("П-1"), QDate(2024, 3, 5), 1.0, 1.0, newKey, 0, store}},
        {"SELECT * FROM GET_SUM_RAS_DOK(?, ?, ?, ?, ?, ?, ?, ?, ?)",
         {march, marchEnd, QStringLiteral("Т-7"), day, 1.0, 1.0, newKey, 0, store}},
        {"SELECT * FROM GET_MIDDLE_CENA(?, ?, ?, ?, ?)", {march, marchEnd, store, cement, 0}},
        {"SELECT * FROM GET_MIDDLE_CENA2(?, ?, ?, ?, ?, ?)",
         {march, marchEnd, store, paint, day, 0}},
        {"SELECT * FROM GET_DV_MAT(?, ?, ?, ?, ?)", {march, marchEnd, store, bolt, 0}},
        {"SELECT * FROM UPDATE_MIRROR_PRIHOD(?)", {issueToPerson}},
        {"SELECT * FROM DELETE_MIRROR_PRIHOD(?)", {issueToPerson}},
    };
    for (const auto& call : calls)
        QTest::newRow(call.sql) << QString::fromLatin1(call.sql) << call.params;
}

QTEST_GUILESS_MAIN(TestStockProcedures)
#include "test_stock_procedures.moc"
