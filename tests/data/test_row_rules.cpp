// The checks before a row is stored or deleted, through the shared datasets
// of the data module on a real embedded database: every refusal with its text,
// kind and order, the stock questions, the amount of an issue, the
// completions, the mirrored receipt and the catalogue delete guards.
#include "DataModuleFixture.h"

#include "data/Session.h"
#include "data/rules/StockCheck.h"
#include "platform/dataset/Dataset.h"
#include "platform/fb/Error.h"
#include "platform/fb/Statement.h"

#include <QLocale>
#include <QtTest>

using namespace torvek;
using dataset::Dataset;
using Kind = data::Messages::Kind;
using Dialog = data::EntryDialogs::Kind;

namespace {

// Lies inside the working month, but is not its first day. The completion tests expect OT_PERIOD
// to be 1 March 2001, so a rule that copied the document date instead of the period start would
// show up.
const QDate documentDate(2001, 3, 5);

// A receipt that passes every check; a refusal case overwrites just the fields it wants to spoil.
// CENA is left out on purpose: the rules derive it as SUMMA / KOL_VO, here 30 / 2 = 15.
const QVariantMap receipt{{"NUM_DOK", "П-1"},      {"DATE_DOK", documentDate},
                          {"POLUCH", "000001"},    {"POST", "000100"},
                          {"KOD_MAT", "10010001"}, {"KOL_VO", 2},
                          {"SUMMA", 30},           {"COR_CH", 6001}};

// Uses material 10010002 because 10010001 already has a balance row at this warehouse, which the
// duplicate case relies on. The derived price is 10 / 4 = 2.5.
const QVariantMap balance{
    {"SKLAD", "000001"}, {"KOD_MAT", "10010002"}, {"KOL_VO", 4}, {"SUMMA", 10}};

// Leaves out the sender OTPR and the amount SUMMA, which the rules fill in: the sender becomes
// 000001 and the amount 2 * 15 = 30. A case that needs another sender has to add OTPR itself.
const QVariantMap issue{{"NUM_DOK", "Р-1"},
                        {"DATE_DOK", documentDate},
                        {"POLUCH", "000300"},
                        {"OTVET", "000001"},
                        {"KOD_MAT", "10010001"},
                        {"KOL_VO", 2},
                        {"CENA", 15},
                        {"COR_CH", 2001}};

const QString wholeAmountQuestion =
    QStringLiteral("Количество материала списывается полностью. Списать также всю сумму ?");
const QString deleteQuestion = QStringLiteral("Удалить запись?");

// Takes the base map by value, so the shared constants stay unchanged. A changed key replaces the
// base value or is added; a QVariant() change keeps the key with an empty value, so the field is
// still set rather than skipped.
QVariantMap with(QVariantMap values, const QVariantMap& changes) {
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

} // namespace

// One database fixture serves the whole run and is reset before each test case, data rows
// included. A test usually fills a dataset, queues the answers to expected questions, posts or
// removes, and then compares three things: the messages shown, the state of the dataset, and what
// a second attachment can read. The last one tells a committed row from one that is merely present
// in the module's own transaction.
class TestRowRules : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DataModuleFixture> fixture_;

    data::TdmMain& dm() { return fixture_->dm(); }
    test::ScriptedMessages& messages() { return fixture_->messages(); }
    // The session is shared by the whole process, not owned by one data module. Tests write
    // settings here and do not put them back themselves, so a value that outlived init() would
    // reach the next case.
    data::Session& session() { return data::Session::current(); }

    // Lets data tables name a dataset by its object name. A name that matches nothing ends the
    // whole run through qFatal, which does not return, so no value is needed after it.
    Dataset& dataset(const QString& name) {
        for (Dataset* candidate : dm().datasets())
            if (candidate->objectName() == name)
                return *candidate;
        qFatal("no dataset %s", qPrintable(name));
    }

    // A new row with the values, posted; false when the rules refused it.
    static bool postNew(Dataset& rows, const QVariantMap& values) {
        // A refusal may already come from append(), before any value is set. After a refused post
        // the row is left as it is, neither cancelled nor cleared, so that the caller can inspect
        // it.
        if (!rows.append())
            return false;
        // QVariantMap iterates in key order, so the fields are set alphabetically and not in the
        // order the case wrote them: CENA before KOL_VO, KOD_MAT before NUM_DOK. Expected results
        // must not depend on the order of typing.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            rows.setValue(it.key(), it.value());
        return rows.post();
    }

    // A new row made of `base` with the case's changes is refused with these
    // texts, and the table keeps `rowsLeft` rows. Returns the row as typed.
    QVariantMap refusesNewRow(Dataset& rows, const QVariantMap& base, const QStringList& texts,
                              const QString& table, int rowsLeft) {
        // QFETCH reads from the data row of the running test, so any test that calls this helper
        // must declare the columns "changes" and "singleWarehouse" with exactly these types.
        QFETCH(QVariantMap, changes);
        QFETCH(bool, singleWarehouse);
        // Restricts the session to its own warehouse. It has to be set before the post, since the
        // refusal for a foreign warehouse depends on it.
        if (singleWarehouse)
            session().oneAllSklad = QStringLiteral("1");
        const QVariantMap typed = with(base, changes);
        // On failure QVERIFY and QCOMPARE execute a plain return, which does not compile in a
        // function that returns a map. The void lambda gives them something to return from; the
        // price is that a failure leaves only the lambda, so a caller that goes on must ask
        // QTest::currentTestFailed().
        [&] {
            QVERIFY(!postNew(rows, typed));
            expectRefused(rows, typed, texts);
            QCOMPARE(fixture_->count(table), rowsLeft);
        }();
        return typed;
    }

    // Shared by the document and the catalogue refusals. It expects the new row to be still open,
    // so it has to run before cancel().
    void expectRefused(Dataset& rows, const QVariantMap& typed, const QStringList& texts) {
        // Compares the whole list, so an extra message, a second refusal or a missing question
        // fails here too. It also comes first to stop the test before last() is called on a list
        // that is unexpectedly empty.
        QCOMPARE(messages().texts(), texts);
        // Looks at the last message because an issue may ask the whole-amount question before the
        // refusal itself is shown.
        QCOMPARE(messages().shown().last().kind, Kind::Error);
        QVERIFY(!messages().shown().last().question);
        // Still in Insert state: the user can correct the field and post again without retyping
        // the row.
        QCOMPARE(rows.state(), Dataset::State::Insert);
        // The typed value goes through the field's own conversion before the comparison, because a
        // field may hold another type than the one typed, such as a number given as an int. The
        // loop proves that a refused post leaves the typed fields as they were.
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            QCOMPARE(rows.value(it.key()), rows.fieldByName(it.key()).converted(it.value()));
    }

    // Another attachment's view of the database: what was committed.
    QVariant committed(const QString& sql, const QVariantList& params = {}) {
        // A fresh attachment with its own transaction cannot see uncommitted rows, which Firebird
        // never shows to others. Reading through the module's own connection would also find a row
        // that was posted but not committed.
        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        fb::Transaction transaction(other);
        fb::Statement statement(transaction, sql);
        // Parameters are bound by position, starting at 0, in the order of the question marks in
        // the SQL.
        for (qsizetype i = 0; i < params.size(); ++i)
            statement.setValue(static_cast<int>(i), params[i]);
        statement.execute();
        const QVariant value = statement.fetch() ? statement.value(0) : QVariant();
        statement.close();
        transaction.rollback();
        return value;
    }

    // Whether another workstation could check the stock of the material at
    // the warehouse now, waiting at most a second for the lock.
    bool stockLockFree(const QString& warehouse, const QString& material) {
        // The lock must be tried from another attachment: the transaction that already holds it
        // would not be stopped by its own lock.
        fb::Attachment other = fb::Attachment::attach(fixture_->database().params());
        fb::Transaction transaction(other, fb::Transaction::Options{1, false});
        try {
            // Calls the stock procedure with the fixture's period, the material and the warehouse.
            // The row it returns is not looked at; what matters is whether the call gets through
            // or runs into the other transaction.
            fb::Statement check(transaction,
                                QStringLiteral("SELECT * FROM CHECK_VALIDATE_RASHOD(?, ?, ?, ?, "
                                               "NULL, 0)"));
            check.setValue(0, test::DataModuleFixture::periodStart);
            check.setValue(1, test::DataModuleFixture::periodEnd);
            check.setValue(2, material);
            check.setValue(3, warehouse);
            check.execute();
            check.fetch();
            check.close();
        } catch (const fb::Error& error) {
            // Only a conflict with another transaction counts as "locked". Any other database
            // error is thrown on, so that a broken call is not mistaken for a held lock, which
            // some tests expect.
            if (!data::StockCheck::isConcurrentChange(error))
                throw;
            return false;
        }
        // Ends the probing transaction at once, so that the probe itself does not keep the stock
        // from the next post.
        transaction.rollback();
        return true;
    }

    // Writes straight into the table, past the rules of the dataset, so a test can issue more than
    // the stock allows. The warehouse is bound twice, as sender and as responsible person, and the
    // amount follows from the price of 15: 8 units give 120.
    void addIssue(double kolVo, const QString& otpr = QStringLiteral("000001")) {
        fixture_->exec(
            QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, POLUCH, OTVET, KOD_MAT, "
                           "KOL_VO, CENA, SUMMA, COR_CH, OT_PERIOD, KOD_PART) VALUES ('Р-0', ?, ?, "
                           "'000300', ?, '10010001', ?, 15, ?, 2001, ?, 0)"),
            {documentDate, otpr, otpr, kolVo, kolVo * 15, test::DataModuleFixture::periodStart});
    }

    // The receipt counterpart, also past the rules: 5 units give an amount of 75 at the price of
    // 15. Open datasets do not learn of such a row by themselves, so a test calls reread() before
    // it edits the row.
    void addReceipt(double kolVo) {
        fixture_->exec(QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, "
                                      "KOD_MAT, KOL_VO, SUMMA, CENA, COR_CH, OT_PERIOD, KOD_PART) "
                                      "VALUES ('П-0', ?, '000001', '000100', '10010001', ?, ?, 15, "
                                      "6001, ?, 0)"),
                       {documentDate, kolVo, kolVo * 15, test::DataModuleFixture::periodStart});
    }

    // Re-reads the documents of the current warehouse.
    void reread() { dm().dsKart_PostDataChange(); }

private Q_SLOTS:
    void initTestCase() {
        // Pins the default locale, so that number formatting that follows it does not vary with
        // the machine. The expected texts have a decimal point, as in "-1.000".
        QLocale::setDefault(QLocale::c());
        fixture_ = std::make_unique<test::DataModuleFixture>();
    }
    // Resets the fixture's contents and keeps the object, unlike cleanupTestCase(), where the
    // reset() of the smart pointer destroys it. Qt Test runs this before each data row, so cases
    // do not see each other's documents.
    void init() { fixture_->reset(); }
    void cleanupTestCase() { fixture_.reset(); }

    // ---- receipts

    void receiptRefusals_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<bool>("singleWarehouse");
        QTest::addColumn<QString>("message");
        // The restriction to one warehouse is off unless a case asks for it. The texts pass
        // through fromUtf8 because the Cyrillic literals arrive as plain bytes.
        const auto row = [](const char* name, QVariantMap changes, const char* message,
                            bool single = false) {
            QTest::newRow(name) << changes << single << QString::fromUtf8(message);
        };
        row("zero corr account", {{"COR_CH", 0}}, "Корр. счет не может быть пустым");
        // An empty corr account and a zero one are the same fault and give the same text.
        row("no corr account", {{"COR_CH", QVariant()}}, "Корр. счет не может быть пустым");
        row("no document number", {{"NUM_DOK", ""}}, "Номер документа не может быть пустым");
        // A number made of spaces counts as empty, so the check must not stop at the length of the
        // string.
        row("blank document number", {{"NUM_DOK", "   "}}, "Номер документа не может быть пустым");
        row("no document date", {{"DATE_DOK", QVariant()}}, "Дата документа должна быть введена");
        row("no recipient", {{"POLUCH", ""}}, "Код получателя не может быть пустым");
        row("short recipient", {{"POLUCH", "00001"}}, "Код получателя должен быть 6-значным");
        row("no supplier", {{"POST", ""}}, "Код поставщика не может быть пустым");
        row("short supplier", {{"POST", "0001"}}, "Код поставщика должен быть 6-значным");
        row("supplier is recipient", {{"POST", "000001"}}, "Получатель и поставщик - одно лицо");
        row("no material", {{"KOD_MAT", QVariant()}}, "Код материала не может быть пустым");
        row("short material", {{"KOD_MAT", "1001001"}}, "Код материала должен быть 8-значным");
        row("zero quantity", {{"KOL_VO", 0}}, "Кол-во материала не может быть равным нулю");
        row("zero amount", {{"SUMMA", 0}}, "Сумма не может быть равной нулю");
        // The corr account is checked before the document number, and checking stops at the first
        // fault: one message, not two.
        row("two faults: the first only", {{"NUM_DOK", ""}, {"COR_CH", 0}},
            "Корр. счет не может быть пустым");
        row("amount and material: the material first", {{"SUMMA", 0}, {"KOD_MAT", "1"}},
            "Код материала должен быть 8-значным");
        // Warehouse 000002 is not the session's own, so this refusal hides the two field faults in
        // the same row.
        row("another warehouse before any other check",
            {{"POLUCH", "000002"}, {"COR_CH", 0}, {"NUM_DOK", ""}},
            "Вы не можете модифицировать приход, не относящийся к Вашему складу.", true);
    }

    void receiptRefusals() {
        QFETCH(QString, message);
        // The receipts table starts empty, so 0 rows left means the refused row was not written.
        refusesNewRow(dm().quPrihod, receipt, {message}, QStringLiteral("PRIHOD"), 0);
    }

    void receiptIsCompletedAndCommitted() {
        // The restriction stays on here to show that a receipt for the session's own warehouse
        // 000001 still passes; the foreign-warehouse case covers the other side.
        session().oneAllSklad = QStringLiteral("1");
        Dataset& prihod = dm().quPrihod;
        QVERIFY2(postNew(prihod, receipt), qPrintable(messages().texts().join(u'|')));
        QVERIFY(messages().texts().isEmpty());
        // Derived, not typed: 30 / 2 = 15. The period, the part and the three names below were not
        // typed either and are filled in during the post.
        QCOMPARE(prihod.value(u"CENA").toDouble(), 15.0);
        QCOMPARE(prihod.value(u"OT_PERIOD").toDate(), QDate(2001, 3, 1));
        QCOMPARE(prihod.value(u"KOD_PART").toInt(), 0);
        QCOMPARE(prihod.value(u"NAIM_POLUCH").toString(), QStringLiteral("Склад №1"));
        QCOMPARE(prihod.value(u"NAIM_POST").toString(), QStringLiteral("ООО Поставщик"));
        QCOMPARE(prihod.value(u"NAIM_MAT").toString(), QStringLiteral("Кабель медный"));
        QCOMPARE(prihod.value(u"IDUSER").toString(), QStringLiteral("SYSDBA"));
        // The key can be read from the dataset once the post is done. It then finds exactly this
        // row through the other attachment, which proves the commit and not just the post.
        const int key = prihod.value(u"IDNUM").toInt();
        QCOMPARE(
            committed(QStringLiteral("SELECT CENA FROM PRIHOD WHERE IDNUM = ?"), {key}).toDouble(),
            15.0);

        // A name already given is kept.
        QVERIFY(postNew(prihod, with(receipt, {{"NUM_DOK", "П-2"}, {"NAIM_POST", "Свой"}})));
        // The name lookup fills only an empty name. Without that rule the typed name would be
        // replaced by the catalogue's name for supplier 000100.
        QCOMPARE(prihod.value(u"NAIM_POST").toString(), QStringLiteral("Свой"));
    }

    void receiptAsksWhenStockStaysNegative_data() {
        QTest::addColumn<double>("issued");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("answer");
        // The warehouse brought 10 into the month.
        QTest::newRow("new receipt, still negative, No")
            << 12.0 << 0.0 << 1.0
            << QStringLiteral("На складе останется всего -1.000 ШТ. Продолжить?") << false;
        QTest::newRow("new receipt, still negative, Yes")
            << 12.0 << 0.0 << 1.0
            << QStringLiteral("На складе останется всего -1.000 ШТ. Продолжить?") << true;
        QTest::newRow("new receipt that covers it") << 12.0 << 0.0 << 3.0 << QString() << false;
        QTest::newRow("correction that goes negative")
            << 12.0 << 5.0 << 1.5
            << QStringLiteral("На складе останется всего -0.500 ШТ. Продолжить?") << true;
        QTest::newRow("correction that stays positive") << 12.0 << 5.0 << 2.0 << QString() << false;
    }

    void receiptAsksWhenStockStaysNegative() {
        QFETCH(double, issued);
        QFETCH(double, stored);
        QFETCH(double, quantity);
        QFETCH(QString, question);
        QFETCH(bool, answer);
        // Issuing 12 from a stock of 10 would be refused by the rules of the issues dataset, so
        // the shortage is created by plain SQL.
        addIssue(issued);
        Dataset& prihod = dm().quPrihod;
        // A stored quantity selects the correction path, which edits the existing receipt; 0
        // selects the path of a new row.
        if (stored > 0) {
            addReceipt(stored);
            reread();
            QVERIFY(prihod.edit());
            prihod.setValue(u"KOL_VO", quantity);
            prihod.setValue(u"SUMMA", quantity * 15);
            prihod.setValue(u"COR_CH", 6001);
        } else {
            QVERIFY(prihod.append());
            for (auto it = receipt.cbegin(); it != receipt.cend(); ++it)
                prihod.setValue(it.key(), it.value());
            prihod.setValue(u"KOL_VO", quantity);
        }
        // The question is asked from inside post(), so the answer must be queued beforehand. In
        // the cases without a question it stays unused.
        messages().answer({answer});
        const bool posted = prihod.post();
        if (question.isEmpty()) {
            QVERIFY(posted);
            QVERIFY(messages().texts().isEmpty());
            return;
        }
        QCOMPARE(messages().texts(), QStringList{question});
        QCOMPARE(messages().shown().first().kind, Kind::Warning);
        QVERIFY(messages().shown().first().question);
        // The answer decides the outcome: Yes stores the row and ends editing, No makes post()
        // fail and leaves the row open for changes.
        QCOMPARE(posted, answer);
        QCOMPARE(prihod.isEditing(), !answer);
        // The sum covers the whole table, so for a correction it also proves that the old 5 was
        // replaced by 1.5 and not added to, which would give 6.5.
        if (answer)
            QCOMPARE(committed(QStringLiteral("SELECT SUM(KOL_VO) FROM PRIHOD")).toDouble(),
                     quantity);
    }

    // ---- balances

    void balanceRefusals_data() {
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<bool>("singleWarehouse");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* name, QVariantMap changes, const char* message,
                            bool single = false) {
            QTest::newRow(name) << changes << single << QString::fromUtf8(message);
        };
        // Material 10010001 is already on the balance of warehouse 000001, so a second row for the
        // same warehouse, material and part is refused.
        row("material already on the balance", {{"KOD_MAT", "10010001"}},
            "Такой материал уже содержится в остатка");
        row("no warehouse", {{"SKLAD", ""}}, "Код склада не может быть пустым");
        row("short warehouse", {{"SKLAD", "0001"}}, "Код склада должен быть 6-значным");
        row("no material", {{"KOD_MAT", ""}}, "Код материала не может быть пустым");
        row("short material", {{"KOD_MAT", "100"}}, "Код материала должен быть 8-значным");
        row("zero quantity", {{"KOL_VO", 0}}, "Количество материала не может быть равным нулю");
        // A quantity that was never entered is treated as zero and gets the same text.
        row("no quantity", {{"KOL_VO", QVariant()}},
            "Количество материала не может быть равным нулю");
        // The duplicate is looked for before the fields are checked, so the zero quantity in the
        // same row is not reported.
        row("duplicate before the fields", {{"KOD_MAT", "10010001"}, {"KOL_VO", 0}},
            "Такой материал уже содержится в остатка");
        row("another warehouse before any other check", {{"SKLAD", "000002"}, {"KOL_VO", 0}},
            "Вы не можете модифицировать остатки, не относящиеся к Вашему складу.", true);
    }

    void balanceRefusals() {
        QFETCH(QString, message);
        // Unlike the receipts, the balances start with one row, the one for material 10010001;
        // after a refusal it must still be the only one.
        refusesNewRow(dm().quOstatky, balance, {message}, QStringLiteral("OSTATKY"), 1);
    }

    void balanceIsCompleted() {
        Dataset& ostatky = dm().quOstatky;
        // The typed price of 99 must not survive: the rules replace it with amount / quantity, 10
        // / 4 = 2.5.
        QVERIFY(postNew(ostatky, with(balance, {{"KOD_MAT", "12345678"}, {"CENA", 99}})));
        // The balance account is taken from the material code: the first four digits of 12345678.
        QCOMPARE(ostatky.value(u"BLS").toString(), QStringLiteral("1234"));
        QCOMPARE(ostatky.value(u"CENA").toDouble(), 2.5);
        QCOMPARE(ostatky.value(u"OT_PERIOD").toDate(), QDate(2001, 3, 1));
        QCOMPARE(committed(QStringLiteral("SELECT BLS FROM OSTATKY WHERE KOD_MAT = '12345678'"))
                     .toString(),
                 QStringLiteral("1234"));

        // The same material in another part is another balance row.
        session().partCode = 1;
        // Same warehouse and same material as the row just stored; only the part set in the
        // session differs. The post passes because the duplicate check takes the part into
        // account.
        QVERIFY2(postNew(ostatky, with(balance, {{"KOD_MAT", "12345678"}})),
                 qPrintable(messages().texts().join(u'|')));
        QCOMPARE(ostatky.value(u"KOD_PART").toInt(), 1);
    }

    // The opening balance of 10 is corrected to 5 after 8 were issued: 5 - 8 = -3. As with
    // receipts this is a warning to be answered and not a refusal, and No keeps the row in Edit
    // state.
    void balanceCorrectionAsksWhenStockGoesNegative() {
        addIssue(8);
        reread();
        Dataset& ostatky = dm().quOstatky;
        QVERIFY(ostatky.edit());
        ostatky.setValue(u"KOL_VO", 5);
        messages().answer({false});
        QVERIFY(!ostatky.post());
        QCOMPARE(messages().texts(),
                 QStringList{QStringLiteral("На складе останется всего -3.000 ШТ. Продолжить?")});
        QCOMPARE(messages().shown().first().kind, Kind::Warning);
        QCOMPARE(ostatky.state(), Dataset::State::Edit);
    }

    // ---- issues

    void issueRefusals_data() {
        // The expected value is a list here, because some cases show the whole-amount question
        // before the refusal.
        QTest::addColumn<QVariantMap>("changes");
        QTest::addColumn<bool>("singleWarehouse");
        QTest::addColumn<QStringList>("texts");
        const auto row = [](const char* name, QVariantMap changes, QStringList texts,
                            bool single = false) {
            QTest::newRow(name) << changes << single << texts;
        };
        row("no responsible person", {{"OTVET", ""}},
            {"Код ответственного за поставку не может быть пустым"});
        row("zero corr account", {{"COR_CH", 0}}, {"Корр. счет не может быть пустым"});
        row("no document number", {{"NUM_DOK", ""}}, {"Номер документа не может быть пустым"});
        row("no document date", {{"DATE_DOK", QVariant()}}, {"Дата документа должна быть введена"});
        row("no recipient", {{"POLUCH", ""}}, {"Код получателя не может быть пустым"});
        row("short recipient", {{"POLUCH", "0003"}}, {"Код получателя должен быть 6-значным"});
        row("sender is recipient", {{"POLUCH", "000001"}},
            {"Отправитель и получатель - одно лицо"});
        // The stock is 10, so 0.001 more is already too much. An issue is refused outright with an
        // error, whereas a receipt or a balance that leaves the stock negative only asks.
        row("more than the stock", {{"KOL_VO", 10.001}},
            {"На складе осталось всего 10.000 ШТ. Материал : 10010001, отправитель : 000001, "
             "получатель : 000300"});
        // The stock check comes before the field checks, so neither the empty responsible person
        // nor the zero corr account is mentioned.
        row("stock before the fields", {{"KOL_VO", 10.001}, {"OTVET", ""}, {"COR_CH", 0}},
            {"На складе осталось всего 10.000 ШТ. Материал : 10010001, отправитель : 000001, "
             "получатель : 000300"});
        // Without a balance or receipts at warehouse 000002 its stock counts as 0, and the same
        // refusal applies; it is not a separate error.
        row("nothing at the sender", {{"OTPR", "000002"}},
            {"На складе осталось всего 0.000 ШТ. Материал : 10010001, отправитель : 000002, "
             "получатель : 000300"});
        // With nothing to check the stock against, an issue of nothing is
        // all of it: the whole-amount question comes before the fields.
        row("no sender", {{"OTPR", ""}, {"KOL_VO", 0}},
            {wholeAmountQuestion, "Код отправителя не может быть пустым"});
        row("short sender", {{"OTPR", "00001"}, {"KOL_VO", 0}},
            {wholeAmountQuestion, "Код отправителя должен быть 6-значным"});
        row("no material", {{"KOD_MAT", ""}, {"KOL_VO", 0}},
            {wholeAmountQuestion, "Код материала не может быть пустым"});
        row("short material", {{"KOD_MAT", "1001"}, {"KOL_VO", 0}},
            {wholeAmountQuestion, "Код материала должен быть 8-значным"});
        // The quantity of 100 would fail the stock check, but the foreign warehouse is reported
        // first.
        row("another warehouse before any other check",
            {{"OTPR", "000002"}, {"KOL_VO", 100}, {"OTVET", ""}},
            {"Вы не можете модифицировать расход, не относящийся к Вашему складу."}, true);
    }

    void issueRefusals() {
        QFETCH(QStringList, texts);
        // The row as typed is needed afterwards to know which stock to probe. A case without OTPR
        // falls back to 000001, the sender that the rules put in.
        const QVariantMap typed =
            refusesNewRow(dm().quRashod, issue, texts, QStringLiteral("RASHOD"), 0);
        // A failed comparison inside the helper does not end this test by itself, so it must stop
        // here and not add a second, misleading failure.
        if (QTest::currentTestFailed())
            return;
        // A refusal after the stock check lets the stock lock go again.
        QVERIFY(
            stockLockFree(typed.value(QStringLiteral("OTPR"), QStringLiteral("000001")).toString(),
                          typed.value(QStringLiteral("KOD_MAT")).toString()));
    }

    void issueHoldsTheStockLockUntilCommitted() {
        // With auto-commit off the post leaves its transaction open, and the stock lock lives as
        // long as that transaction. This keeps two workstations from both issuing the same last
        // units.
        session().autoCommit = false;
        QVERIFY(postNew(dm().quRashod, issue));
        // Takes up to a second, since the probe waits out its lock timeout before it gives up.
        QVERIFY(!stockLockFree(QStringLiteral("000001"), QStringLiteral("10010001")));
        // Makes the work permanent while the module keeps its open data; the stock lock is
        // released with it.
        dm().commitRetaining();
        QVERIFY(stockLockFree(QStringLiteral("000001"), QStringLiteral("10010001")));

        // With auto-commit on the post commits by itself, so the lock is already free when post()
        // returns.
        session().autoCommit = true;
        QVERIFY(postNew(dm().quRashod, with(issue, {{"NUM_DOK", "Р-2"}})));
        QVERIFY(stockLockFree(QStringLiteral("000001"), QStringLiteral("10010001")));
    }

    // A second workstation that cannot get the lock within its lock timeout
    // is refused with a message, and may post once the first one committed.
    void issueWaitingTooLongForTheStockLockIsRefused() {
        // The first workstation posts and holds the lock. Auto-commit has to be off at this
        // moment, otherwise there would be nothing for the second one to wait for.
        session().autoCommit = false;
        QVERIFY(postNew(dm().quRashod, issue));

        test::ScriptedMessages otherMessages;
        // A second data module with its own connection and its own messages plays the other
        // workstation. The session is still the same object for both modules.
        data::TdmMain other(otherMessages);
        other.Connect(fixture_->database().params());
        // Selects the same period as the first module, so that both check the same stock.
        other.SelectBases(test::DataModuleFixture::periodStart, test::DataModuleFixture::periodEnd);
        // Switched back on only after the first post, because the setting applies to both modules.
        // The second module needs it so that its later post is committed and counted at the end.
        session().autoCommit = true;
        const QVariantMap typed = with(issue, {{"NUM_DOK", "Р-2"}});
        QVERIFY(!postNew(other.quRashod, typed));
        QCOMPARE(otherMessages.texts(),
                 QStringList{QStringLiteral("Остаток материала 10010001 на складе 000001 сейчас "
                                            "меняет другое рабочее место. Повторите запись.")});
        QCOMPARE(otherMessages.shown().first().kind, Kind::Error);
        // The wait that failed has not cost the user the row: the same row is posted again below
        // without typing anything anew.
        QCOMPARE(other.quRashod.state(), Dataset::State::Insert);

        dm().commitRetaining();
        // Drops the earlier refusal, so that the text printed on a failure belongs to the second
        // attempt.
        otherMessages.clear();
        QVERIFY2(other.quRashod.post(), qPrintable(otherMessages.texts().join(u'|')));
        // Two issues of 2 units each. A sum of 2 would mean that the second post did not get into
        // the database.
        QCOMPARE(committed(QStringLiteral("SELECT SUM(KOL_VO) FROM RASHOD")).toDouble(), 4.0);
    }

    void issueIsCompleted() {
        Dataset& rashod = dm().quRashod;
        // The typed amount of 1 is overwritten: the amount of an issue comes from quantity and
        // price, 2 * 15 = 30.
        QVERIFY2(postNew(rashod, with(issue, {{"SUMMA", 1}})),
                 qPrintable(messages().texts().join(u'|')));
        QVERIFY(messages().texts().isEmpty());
        // The sender was not typed; the rules set it to the current warehouse before its name is
        // looked up.
        QCOMPARE(rashod.value(u"OTPR").toString(), QStringLiteral("000001"));
        QCOMPARE(rashod.value(u"SUMMA").toDouble(), 30.0);
        QCOMPARE(rashod.value(u"OT_PERIOD").toDate(), QDate(2001, 3, 1));
        QCOMPARE(rashod.value(u"KOD_PART").toInt(), 0);
        QCOMPARE(rashod.value(u"NAIM_OTPR").toString(), QStringLiteral("Склад №1"));
        QCOMPARE(rashod.value(u"NAIM_POLUCH").toString(), QStringLiteral("Цех №3"));
        QCOMPARE(rashod.value(u"NAIM_OTVET").toString(), QStringLiteral("Склад №1"));
        QCOMPARE(rashod.value(u"NAIM_MAT").toString(), QStringLiteral("Кабель медный"));
        QCOMPARE(rashod.value(u"IDUSER").toString(), QStringLiteral("SYSDBA"));
        QCOMPARE(committed(QStringLiteral("SELECT SUMMA FROM RASHOD")).toDouble(), 30.0);

        // An issue has no zero-quantity check.
        messages().answer({false});
        QVERIFY(postNew(rashod, with(issue, {{"KOL_VO", 0}, {"NUM_DOK", "Р-2"}})));
        // Quantity 0 at a price of 15 gives an amount of 0 and the row is stored, while receipts
        // and balances refuse a zero quantity.
        QCOMPARE(rashod.value(u"SUMMA").toDouble(), 0.0);
    }

    void wholeAmount_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("questionOn");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("summa");
        QTest::addColumn<double>("cena");
        // The warehouse holds 10 units worth 150.00; the price typed is 14.99.
        QTest::newRow("exactly all, Yes") << 10.0 << true << true << true << 150.0 << 15.0;
        QTest::newRow("exactly all, No") << 10.0 << true << false << true << 149.9 << 14.99;
        QTest::newRow("exactly all, question off")
            << 10.0 << false << true << false << 149.9 << 14.99;
        // Rounded to three decimals 10.0004 is 10.000, so the stock check lets it pass, but it
        // does not count as exactly the whole stock and nothing is asked. The amount uses the
        // rounded quantity: 10 * 14.99 = 149.9.
        QTest::newRow("0.0004 more: not exactly all")
            << 10.0004 << true << true << false << 149.9 << 14.99;
        QTest::newRow("less") << 9.0 << true << true << false << 134.91 << 14.99;
    }

    void wholeAmount() {
        QFETCH(double, quantity);
        QFETCH(bool, questionOn);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(double, summa);
        QFETCH(double, cena);
        // The question can be switched off in the session; an issue of the whole stock then
        // behaves like any other and is priced as typed.
        session().wholeAmountQuestion = questionOn;
        messages().answer({answer});
        Dataset& rashod = dm().quRashod;
        QVERIFY(postNew(rashod, with(issue, {{"KOL_VO", quantity}, {"CENA", 14.99}})));
        // In the cases without a question the queued answer stays unused, and the empty list
        // proves that nothing else was shown either.
        QCOMPARE(messages().texts(), asked ? QStringList{wholeAmountQuestion} : QStringList{});
        if (asked)
            QCOMPARE(messages().shown().first().kind, Kind::Confirmation);
        QCOMPARE(rashod.value(u"SUMMA").toDouble(), summa);
        // The price field changes only when the question was answered with Yes; otherwise the
        // typed 14.99 stays.
        QCOMPARE(rashod.value(u"CENA").toDouble(), cena);
    }

    void issueAmountIsRoundedThroughFixedText_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("cena");
        QTest::addColumn<double>("summa");
        // Price goes to two decimals and quantity to three before they are multiplied. As a double
        // 1.0005 lies just below the half and becomes 1.000, while 1.235 lies just above and
        // becomes 1.24, so the amount is 1.24.
        QTest::newRow("price up, quantity down") << 1.0005 << 1.235 << 1.24;
        // The directions are reversed: 2.0005 lies just above the half and becomes 2.001, 1.005
        // lies just below and becomes 1.00. The product is 2.001; rounding in plain decimal
        // arithmetic would give 1.01 as the price and another amount.
        QTest::newRow("quantity up") << 2.0005 << 1.005 << 2.001;
        // The product keeps all its decimals.
        QTest::newRow("product not rounded again") << 0.333 << 0.33 << 0.10989;
        // The price counts as 12.34, so 3 * 12.34 = 37.02. With the price as typed the product
        // would be 37.034997.
        QTest::newRow("unrounded typed price") << 3.0 << 12.344999 << 37.02;
    }

    void issueAmountIsRoundedThroughFixedText() {
        QFETCH(double, quantity);
        QFETCH(double, cena);
        QFETCH(double, summa);
        Dataset& rashod = dm().quRashod;
        QVERIFY(postNew(rashod, with(issue, {{"KOL_VO", quantity}, {"CENA", cena}, {"SUMMA", 5}})));
        QCOMPARE(rashod.value(u"SUMMA").toDouble(), summa);
        // Only the calculation uses the rounded price; the field keeps what was typed, such as
        // 12.344999.
        QCOMPARE(rashod.value(u"CENA").toDouble(), cena);
    }

    // ---- the mirrored receipt of an issue to an accountable person

    void mirroredReceipt_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<bool>("dialogOpen");
        QTest::addColumn<bool>("autoCommit");
        QTest::addColumn<bool>("mirrored");
        // A mirror needs two things at once: a recipient who is an accountable person, here
        // 000200, and an open issue dialog. The last two cases each take away one of them.
        QTest::newRow("accountable person from the dialog")
            << QStringLiteral("000200") << true << true << true;
        QTest::newRow("committed with auto-commit off")
            << QStringLiteral("000200") << true << false << true;
        QTest::newRow("other recipient") << QStringLiteral("000300") << true << true << false;
        QTest::newRow("no dialog (an import)")
            << QStringLiteral("000200") << false << true << false;
    }

    void mirroredReceipt() {
        QFETCH(QString, recipient);
        QFETCH(bool, dialogOpen);
        QFETCH(bool, autoCommit);
        QFETCH(bool, mirrored);
        session().autoCommit = autoCommit;
        int closed = 0;
        std::optional<data::EntryDialogs::Registration> open;
        // The registration stands for an open dialog and lasts as long as the object, so the
        // optional is filled only in cases with a dialog. The callback counts how often the rules
        // close it.
        if (dialogOpen)
            open.emplace(dm().entryDialogs(), Dialog::TfmCorrRashod, [&closed] { ++closed; });
        Dataset& rashod = dm().quRashod;
        QVERIFY(postNew(rashod, with(issue, {{"POLUCH", recipient}})));
        // A successful post closes the dialog exactly once, also for the recipient who gets no
        // mirror.
        QCOMPARE(closed, dialogOpen ? 1 : 0);
        const int key = rashod.value(u"IDNUM").toInt();
        QCOMPARE(
            committed(QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE IDNUM_RASHOD = ?"), {key})
                .toInt(),
            mirrored ? 1 : 0);
        // With auto-commit off an issue would normally stay uncommitted. Writing the mirror
        // commits nevertheless, so the issue and its receipt become visible to others together.
        QCOMPARE(
            committed(QStringLiteral("SELECT COUNT(*) FROM RASHOD WHERE IDNUM = ?"), {key}).toInt(),
            autoCommit || mirrored ? 1 : 0);
        // The sender of the issue, 000001, becomes the supplier of the mirrored receipt.
        if (mirrored)
            QCOMPARE(
                committed(QStringLiteral("SELECT POST FROM PRIHOD WHERE IDNUM_RASHOD = ?"), {key})
                    .toString(),
                QStringLiteral("000001"));
        QCOMPARE(rashod.value(u"IDUSER").toString(), QStringLiteral("SYSDBA"));
        // Ends whatever transaction the case has left open, so that no work or lock reaches the
        // reset before the next case.
        dm().Trans.rollback();
    }

    void deletingAnIssueRemovesItsMirrorFirst() {
        {
            // The dialog has to be open only while the issue is posted, as that is when the mirror
            // is made. The block ends the registration before the deletion, which must work
            // without a dialog.
            data::EntryDialogs::Registration open(dm().entryDialogs(), Dialog::TfmCorrRashod,
                                                  [] {});
            QVERIFY(postNew(dm().quRashod, with(issue, {{"POLUCH", "000200"}})));
        }
        const int key = dm().quRashod.value(u"IDNUM").toInt();
        const QString mirrors =
            QStringLiteral("SELECT COUNT(*) FROM PRIHOD WHERE IDNUM_RASHOD = ?");
        // Makes sure that there is a mirror at all; otherwise the count of 0 at the end would
        // prove nothing.
        QCOMPARE(committed(mirrors, {key}).toInt(), 1);

        // First round with No: the issue and its mirror must both still be there, so nothing may
        // be removed before the answer.
        messages().answer({false});
        QVERIFY(!dm().quRashod.remove());
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
        QCOMPARE(messages().shown().first().kind, Kind::Confirmation);
        QCOMPARE(committed(mirrors, {key}).toInt(), 1);
        QCOMPARE(dm().quRashod.recordCount(), 1);

        messages().clear();
        messages().answer({true});
        QVERIFY(dm().quRashod.remove());
        // One question covers both rows; the mirror disappears without asking again.
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
        QCOMPARE(committed(mirrors, {key}).toInt(), 0);
        QCOMPARE(committed(QStringLiteral("SELECT COUNT(*) FROM RASHOD")).toInt(), 0);
    }

    void documentDeletesAreAsked_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("table");
        QTest::newRow("balance") << QStringLiteral("quOstatky") << QStringLiteral("OSTATKY");
        QTest::newRow("receipt") << QStringLiteral("quPrihod") << QStringLiteral("PRIHOD");
        QTest::newRow("organisation")
            << QStringLiteral("quServ_Info") << QStringLiteral("SERV_INFO");
    }

    void documentDeletesAreAsked() {
        QFETCH(QString, dataset);
        QFETCH(QString, table);
        // The receipts and SERV_INFO have no row of their own after a reset, so one is added to
        // each. The balance case uses the row that is already there; each case needs exactly one
        // record.
        addReceipt(1);
        fixture_->exec(QStringLiteral("INSERT INTO SERV_INFO (NAIM_ORG) VALUES ('ООО')"));
        reread();
        // The fetched local variable has the same name as the lookup method and hides it, so the
        // method has to be called through this.
        Dataset& rows = this->dataset(dataset);
        QVERIFY(rows.refresh());
        QCOMPARE(rows.recordCount(), 1);
        // Answers are used up in the order given: No for the first remove(), Yes for the second.
        messages().answer({false, true});
        QVERIFY(!rows.remove());
        QCOMPARE(fixture_->count(table), 1);
        QVERIFY(rows.remove());
        QCOMPARE(messages().texts(), (QStringList{deleteQuestion, deleteQuestion}));
        // A table name cannot be bound as a parameter, so it is joined into the text; it comes
        // from the data rows above.
        QCOMPARE(committed(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0);
    }

    // ---- catalogues

    void catalogueRefusals_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("message");
        // Rows that are valid as they stand, one for each kind of catalogue. A case changes just
        // the fields it tests, so the message can have no other cause.
        const QVariantMap material{
            {"KOD_MAT", "20020001"}, {"NAIM", "Провод"}, {"KOD_EDM", "001"}, {"KG", "999"}};
        const QVariantMap counterparty{{"SKLAD", "000400"}, {"NAIM", "Новый"}, {"VID_POST", "003"}};
        const QVariantMap unit{{"KOD", "025"}, {"NAIM", "ПОГ.М"}};
        const QVariantMap group{{"NRG", "100"}, {"NAIM", "Металлы"}};
        const QVariantMap kind{{"KOD", "004"}, {"NAIM", "Банки"}};
        const QVariantMap object{{"KOD", "002"}, {"NAIM", "Гараж"}};
        // Takes the name as a QByteArray because the loop at the end builds its names at run time.
        // The pointer passed to newRow need not outlive the call, as Qt Test keeps its own copy.
        const auto row = [](const QByteArray& name, const char* dataset, const QVariantMap& values,
                            const char* message) {
            QTest::newRow(name.constData())
                << QString::fromLatin1(dataset) << values << QString::fromUtf8(message);
        };
        row("material code taken", "quKart_Mat", with(material, {{"KOD_MAT", "10010001"}}),
            "Код материала 10010001 уже есть");
        row("no material code", "quKart_Mat", with(material, {{"KOD_MAT", ""}}),
            "Код материала не может быть пустым");
        row("no group", "quKart_Mat", with(material, {{"KG", ""}}),
            "Код группы не может быть пустым");
        row("short material code", "quKart_Mat", with(material, {{"KOD_MAT", "2002"}}),
            "Код материала должен быть 8-значным");
        // Both faults in one row: the missing group is reported before the width of the code.
        row("group before code width", "quKart_Mat",
            with(material, {{"KOD_MAT", "2002"}, {"KG", ""}}), "Код группы не может быть пустым");
        row("no material name", "quKart_Mat", with(material, {{"NAIM", ""}}),
            "Наименование материала не может быть пустым");
        row("no unit", "quKart_Mat", with(material, {{"KOD_EDM", ""}}),
            "Код единиц измерений не может быть пустым");
        row("counterparty code taken", "quKart_Post", with(counterparty, {{"SKLAD", "000001"}}),
            "Такой код получателя/поставщика уже есть");
        row("no counterparty code", "quKart_Post", with(counterparty, {{"SKLAD", ""}}),
            "Код получателя/поставщика не может быть пустым");
        row("short counterparty code", "quKart_Post", with(counterparty, {{"SKLAD", "0004"}}),
            "Код получателя/поставщика должен быть 6-значным");
        row("no counterparty name", "quKart_Post", with(counterparty, {{"NAIM", ""}}),
            "Наименование получателя/поставщика не может быть пустым");
        row("no counterparty kind", "quKart_Post", with(counterparty, {{"VID_POST", ""}}),
            "Вид получателя/поставщика не может быть пустым");
        // Units, groups, kinds, objects and countries must be unique by name as well as by code,
        // with a separate text for each.
        row("unit code taken", "quKart_Edm", with(unit, {{"KOD", "001"}}), "Такой код уже есть");
        row("unit name taken", "quKart_Edm", with(unit, {{"NAIM", "ШТ"}}),
            "Такое наименование уже есть");
        row("no unit name", "quKart_Edm", with(unit, {{"NAIM", ""}}),
            "Наименование не может быть пустым");
        // An empty unit code is reported as a wrong width. Groups and kinds have a text of their
        // own for an empty code.
        row("empty unit code: the width", "quKart_Edm", with(unit, {{"KOD", ""}}),
            "Код единиц измерения должен быть 3-значным");
        row("short unit code", "quKart_Edm", with(unit, {{"KOD", "02"}}),
            "Код единиц измерения должен быть 3-значным");
        row("group code taken", "quKart_Group", with(group, {{"NRG", "999"}}),
            "Такой код уже есть");
        row("group name taken", "quKart_Group", with(group, {{"NAIM", "Прочие материалы"}}),
            "Такое наименование уже есть");
        row("no group name", "quKart_Group", with(group, {{"NAIM", ""}}),
            "Наименование не может быть пустым");
        row("no group code", "quKart_Group", with(group, {{"NRG", ""}}),
            "Код группы не может быть пустым");
        row("kind code taken", "quKart_Vid_Post", with(kind, {{"KOD", "001"}}),
            "Такой код уже есть");
        row("kind name taken", "quKart_Vid_Post", with(kind, {{"NAIM", "Склады"}}),
            "Такое наименование уже есть");
        row("no kind code", "quKart_Vid_Post", with(kind, {{"KOD", ""}}),
            "Код вида получателя/поставщика не может быть пустым");
        // Objects and countries follow the same rules with the same texts, so one set of cases
        // serves both; the prefix keeps the case names apart.
        for (const char* catalogue : {"quKart_Objects", "quKart_Country"}) {
            const QByteArray prefix = QByteArray(catalogue) + ": ";
            row(prefix + "code taken", catalogue, with(object, {{"KOD", "001"}}),
                "Такой код уже есть");
            row(prefix + "name taken", catalogue, with(object, {{"NAIM", "Котельная"}}),
                "Такое наименование уже есть");
            row(prefix + "empty code: the width", catalogue, with(object, {{"KOD", ""}}),
                "Код должен быть 3-значным");
            row(prefix + "short code", catalogue, with(object, {{"KOD", "01"}}),
                "Код должен быть 3-значным");
            // With both faults present the width of the code is reported first, then the name.
            row(prefix + "width before name", catalogue, with(object, {{"KOD", "1"}, {"NAIM", ""}}),
                "Код должен быть 3-значным");
            row(prefix + "no name", catalogue, with(object, {{"NAIM", ""}}),
                "Наименование не может быть пустым");
        }
    }

    void catalogueRefusals() {
        QFETCH(QString, dataset);
        QFETCH(QVariantMap, values);
        QFETCH(QString, message);
        // Gives the "taken" cases of objects and countries something to collide with: both the
        // code 001 and the name are in use afterwards.
        fixture_->exec(QStringLiteral("INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('001', "
                                      "'Котельная')"));
        fixture_->exec(QStringLiteral("INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('001', "
                                      "'Котельная')"));
        session().paneRefiltering = false;
        QVERIFY(dm().FilterKart_Mat(QString()));
        QVERIFY(dm().FilterKart_Post(QString(), QString()));
        Dataset& rows = this->dataset(dataset);
        // Reads the rows just inserted by SQL. The record count below is the baseline, so it must
        // be taken after this.
        QVERIFY(rows.refresh());
        const int before = rows.recordCount();
        QVERIFY(!postNew(rows, values));
        expectRefused(rows, values, {message});
        // Discards the refused row, which is still open. Only then can the record count be
        // compared with the one from before.
        QVERIFY(rows.cancel());
        QCOMPARE(rows.recordCount(), before);

        // The same row with the fault mended is stored.
        messages().clear();
        // One good value for each field that occurs in the cases of any catalogue. The code 025 is
        // three digits wide and not taken, so it suits units, kinds, objects and countries alike.
        const QVariantMap valid{{"KOD_MAT", "20020001"}, {"SKLAD", "000400"},   {"KOD", "025"},
                                {"NRG", "100"},          {"NAIM", "Новое имя"}, {"KG", "999"},
                                {"KOD_EDM", "001"},      {"VID_POST", "003"}};
        QVariantMap mended;
        // Takes over the case's field names but none of its values, so the new row has exactly the
        // fields of its catalogue and no trace of the fault.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            mended.insert(it.key(), valid.value(it.key()));
        QVERIFY2(postNew(rows, mended), qPrintable(messages().texts().join(u'|')));
    }

    void materialBalanceAccountFromCode() {
        QVERIFY(dm().FilterKart_Mat(QString()));
        Dataset& materials = dm().quKart_Mat;
        // The typed account 9999 must lose against the first four digits of the code, 1234.
        QVERIFY(postNew(materials, {{"KOD_MAT", "12345678"},
                                    {"NAIM", "Лента"},
                                    {"KOD_EDM", "001"},
                                    {"KG", "999"},
                                    {"BLS", "9999"}}));
        QCOMPARE(materials.value(u"BLS").toString(), QStringLiteral("1234"));
        QCOMPARE(committed(QStringLiteral("SELECT BLS FROM KART_MAT WHERE KOD_MAT = '12345678'"))
                     .toString(),
                 QStringLiteral("1234"));
        // A correction computes it again from the code.
        QVERIFY(materials.edit());
        // The second typed value shows that the account is derived on every post and not just when
        // the row is created.
        materials.setValue(u"BLS", QStringLiteral("0000"));
        QVERIFY(materials.post());
        QCOMPARE(materials.value(u"BLS").toString(), QStringLiteral("1234"));
    }

    void catalogueDeleteGuards_data() {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("code");
        // An empty refusal marks a row that may be deleted after the question; the test branches
        // on it.
        QTest::addColumn<QString>("refusal");
        const auto row = [](const char* name, const char* dataset, const char* field,
                            const char* code, const char* refusal) {
            QTest::newRow(name) << QString::fromLatin1(dataset) << QString::fromLatin1(field)
                                << QString::fromLatin1(code) << QString::fromUtf8(refusal);
        };
        row("material in use", "quKart_Mat", "KOD_MAT", "10010001",
            "Удаляемый материал содержится в остатках, приходе или расходе и не может быть "
            "удален");
        row("material unused", "quKart_Mat", "KOD_MAT", "10010002", "");
        row("counterparty in use", "quKart_Post", "SKLAD", "000001",
            "Удаляемый получатель / поставщик содержится в остатках, приходе или расходе и не "
            "может быть удален");
        row("counterparty unused", "quKart_Post", "SKLAD", "000100", "");
        row("unit in use", "quKart_Edm", "KOD", "001",
            "Удаляемый код единиц измерения содержится в картотеке материалов и не может быть "
            "удален");
        // Has to exist in the catalogue although no material uses it, because the test first
        // locates the row and fails if it is missing.
        row("unit unused", "quKart_Edm", "KOD", "024", "");
        row("group in use", "quKart_Group", "NRG", "999",
            "Удаляемый код группы содержится в картотеке материалов и не может быть удален");
        row("group unused", "quKart_Group", "NRG", "100", "");
        row("kind in use", "quKart_Vid_Post", "KOD", "001",
            "Удаляемый вид поставщика содержится в картотеке получателей/поставщиков и не "
            "может быть удален");
        row("kind unused", "quKart_Vid_Post", "KOD", "004", "");
        row("object in use", "quKart_Objects", "KOD", "001",
            "Удаляемый код объекта используется в расходе и не может быть удален");
        row("object unused", "quKart_Objects", "KOD", "002", "");
        row("country in use", "quKart_Country", "KOD", "643",
            "Удаляемый код страны происхождения используется в номенклатуре материалов и не "
            "может быть удален");
        row("country unused", "quKart_Country", "KOD", "112", "");
    }

    void catalogueDeleteGuards() {
        QFETCH(QString, dataset);
        QFETCH(QString, field);
        QFETCH(QString, code);
        QFETCH(QString, refusal);
        // Adds the catalogue rows that a fresh database lacks, mostly in pairs of one used and one
        // unused code. The UPDATE ties country 643 to a material, which makes it "in use".
        for (const char* sql :
             {"INSERT INTO KART_GROUP (NRG, NAIM) VALUES ('100', 'Металлы')",
              "INSERT INTO KART_VID_POST (KOD, NAIM) VALUES ('004', 'Банки')",
              "INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('001', 'Котельная')",
              "INSERT INTO KART_OBJECTS (KOD, NAIM) VALUES ('002', 'Гараж')",
              "INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('643', 'Россия')",
              "INSERT INTO KART_COUNTRY (KOD, NAIM) VALUES ('112', 'Беларусь')",
              "UPDATE KART_MAT SET KOD_COUNTRY = '643' WHERE KOD_MAT = '10010001'"})
            fixture_->exec(QString::fromUtf8(sql));
        // This issue refers to object 001, material 10010001 and counterparties 000001 and 000300,
        // which gives the guards references to find. Plain SQL keeps the rules for issues out of
        // this test.
        fixture_->exec(
            QStringLiteral(
                "INSERT INTO RASHOD (NUM_DOK, OTPR, POLUCH, KOD_MAT, KOL_VO, KOD_OBJECTS, "
                "OT_PERIOD, "
                "KOD_PART) VALUES ('Р-0', '000001', '000300', '10010001', 1, '001', ?, 0)"),
            {test::DataModuleFixture::periodStart});
        session().paneRefiltering = false;
        QVERIFY(dm().FilterKart_Mat(QString()));
        QVERIFY(dm().FilterKart_Post(QString(), QString()));
        Dataset& rows = this->dataset(dataset);
        QVERIFY(rows.refresh());
        // remove() works on the current row, so the cursor must stand on the code under test; a
        // failed locate would otherwise delete some other row.
        QVERIFY(rows.locate(field, {code}));
        const int before = rows.recordCount();
        // Derives the table from the dataset name by dropping the first two letters:
        // quKart_Vid_Post becomes KART_VID_POST.
        const QString table = dataset.mid(2).toUpper();
        // Table and field are placed into the text, while the code itself is bound as a parameter
        // when the query runs.
        const QString stored =
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, field);

        messages().answer({false, true});
        // Fails for either reason: a guard refuses a row in use, or the first answer is No for an
        // unused one. The messages below tell the two apart.
        QVERIFY(!rows.remove());
        if (!refusal.isEmpty()) {
            // The guard speaks instead of the question: a user is not asked to confirm a deletion
            // that cannot happen. Both queued answers stay unused.
            QCOMPARE(messages().texts(), QStringList{refusal});
            QCOMPARE(messages().shown().first().kind, Kind::Error);
            QVERIFY(!messages().shown().first().question);
            QCOMPARE(rows.recordCount(), before);
            QCOMPARE(committed(stored, {code}).toInt(), 1);
            return;
        }
        QCOMPARE(messages().texts(), QStringList{deleteQuestion});
        QCOMPARE(messages().shown().first().kind, Kind::Confirmation);
        QCOMPARE(rows.recordCount(), before);
        // Uses up the second answer, Yes. The row must then be gone from the dataset and, as the
        // other attachment confirms, from the database too.
        QVERIFY(rows.remove());
        QCOMPARE(rows.recordCount(), before - 1);
        QCOMPARE(committed(stored, {code}).toInt(), 0);
    }
};

// Q_OBJECT is used in a .cpp file here, so the generated moc code has to be included at the end,
// after the class is complete; without it the program does not link.
QTEST_MAIN(TestRowRules)
#include "test_row_rules.moc"
