/*
 * Times writing issue and receipt lines through the data module's datasets against plain INSERT
 * statements. One PostingRun collects enough stock lines for the planned runs in advance; a run of
 * either variant takes the next unused slice, writes it under one fixed document number, checks
 * the stored totals and deletes the rows again. Both variants share the data module's transaction
 * and the position in the stock list, so they run one after the other. Step times are kept only
 * for the latest run through the datasets.
 */
#include "Posting.h"

#include "Comparison.h"
#include "Rows.h"
#include "WarehouseSession.h"

#include "platform/fb/Statement.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace torvek::bench {

namespace {

// This number is how the benchmark finds its own rows again: expectPosted counts by it and
// removePosted deletes by it alone, so no other document in these tables may carry it.
const QString documentNumber = QStringLiteral("БЕНЧ-ПРОВОДКА");
const QString supplier = QStringLiteral("200001");
const QString recipient = QStringLiteral("300001");
const QString accountable = QStringLiteral("400001");
const int issueAccount = 2001;
const int receiptAccount = 6001;

// What the warehouse holds of one material: the issue takes it all, the
// receipt brings it back.
struct StockLine {
    QString material;
    double quantity;
    double amount;
    // 4 units worth 10 give 2.5. stockLines lets in only quantities above zero, so the division is
    // defined.
    double price() const { return amount / quantity; }
};

// Adds the time since the last lap to a step's total.
class StepClock {
public:
    void start() { last_ = std::chrono::steady_clock::now(); }
    // Moving last_ on means that successive laps join without gaps: after a start at 0 ms, laps at
    // 2 ms and 5 ms add 2 and 3.
    void lap(double& total) {
        const auto now = std::chrono::steady_clock::now();
        total += std::chrono::duration<double>(now - last_).count();
        last_ = now;
    }

private:
    std::chrono::steady_clock::time_point last_;
};

class PostingRun {
public:
    // Each of `runs` runs posts `lines` lines of materials no other run posted:
    // the deleted lines of a run stay behind as garbage in the index ranges of
    // its materials, which the stock check of a later run would read.
    PostingRun(WarehouseSession& session, int lines, int runs);

    double throughDataModule();
    double bare();
    // The steps of the last run through the data module, per line.
    void printSteps() const;

private:
    std::vector<StockLine> stockLines(int count);
    void takeLines();
    void expectPosted(const char* variant);
    void removePosted();

    WarehouseSession& session_;
    data::TdmMain& dm_;
    QDateTime documentDate_;
    const int lineCount_;
    // stockLines reads session_ and dm_ while this member is being initialised, so both have to
    // stay declared above it.
    const std::vector<StockLine> stock_;
    size_t taken_ = 0;
    std::vector<StockLine> lines_;
    enum Step { IssueInsert, IssueTyping, IssuePost, ReceiptInsert, ReceiptTyping, ReceiptPost };
    std::array<double, ReceiptPost + 1> steps_{};
};

PostingRun::PostingRun(WarehouseSession& session, int lines, int runs)
    : session_(session), dm_(session.dm()),
      documentDate_(session.periodStart().addDays(4).startOfDay()), lineCount_(lines),
      stock_(stockLines(lines * runs)) {
    removePosted();
}

void PostingRun::takeLines() {
    // With 10 lines a run and 60 in stock, the sixth run takes 50 to 59 and a seventh throws here
    // instead of reading past the end.
    if (taken_ + static_cast<size_t>(lineCount_) > stock_.size())
        throw std::logic_error("more posting runs than planned");
    lines_.assign(stock_.begin() + static_cast<qsizetype>(taken_),
                  stock_.begin() + static_cast<qsizetype>(taken_ + lineCount_));
    taken_ += static_cast<size_t>(lineCount_);
}

// Asks the data module for the stock of one material after another, since an issue has to match
// the quantity its rules will find. Too few materials with a positive quantity and amount is an
// error, because a shorter list could not feed the planned runs.
std::vector<StockLine> PostingRun::stockLines(int count) {
    const std::vector<QVariantList> materials = selectRows(
        dm_.Trans,
        QStringLiteral("SELECT KOD_MAT FROM OSTATKY WHERE SKLAD = ? AND OT_PERIOD = ? AND "
                       "KOD_PART = 0 ORDER BY KOD_MAT"),
        {session_.warehouse(), session_.periodStart()});
    std::vector<StockLine> lines;
    for (const QVariantList& row : materials) {
        if (static_cast<int>(lines.size()) == count)
            break;
        const QString material = row.front().toString();
        const data::StockBalance stock = dm_.RefreshRashodKol_Vo(material, session_.warehouse());
        if (stock.quantity > 0 && stock.amount > 0)
            lines.push_back({material, stock.quantity, stock.amount});
    }
    if (static_cast<int>(lines.size()) < count)
        throw std::runtime_error("too few materials in stock at the warehouse");
    return lines;
}

double PostingRun::throughDataModule() {
    dataset::Dataset& issues = dm_.quRashod;
    dataset::Dataset& receipts = dm_.quPrihod;
    takeLines();
    steps_ = {};
    StepClock clock;
    const double seconds = secondsOf([&] {
        for (const StockLine& line : lines_) {
            // The answer has to be ready before the issue is entered, which brings up the
            // whole-amount question. It is given before the step clock starts, so it counts in the
            // total but in no step.
            session_.messages().answer({true});
            clock.start();
            if (!issues.insert())
                throw std::runtime_error("no new issue line");
            clock.lap(steps_[IssueInsert]);
            // The sender, the amount, the period and the part are not set here; the data module
            // has to supply them, and expectPosted fails if it does not.
            issues.setValue(u"NUM_DOK", documentNumber);
            issues.setValue(u"DATE_DOK", documentDate_);
            issues.setValue(u"POLUCH", recipient);
            issues.setValue(u"OTVET", accountable);
            issues.setValue(u"KOD_MAT", line.material);
            issues.setValue(u"KOL_VO", line.quantity);
            issues.setValue(u"CENA", line.price());
            issues.setValue(u"COR_CH", issueAccount);
            clock.lap(steps_[IssueTyping]);
            if (!issues.post())
                throw std::runtime_error("an issue was refused");
            clock.lap(steps_[IssuePost]);

            // The receipt follows its issue because it returns what the issue took. The other way
            // round the stock would be larger than the issued quantity, and the issue would no
            // longer take all of it.
            if (!receipts.insert())
                throw std::runtime_error("no new receipt line");
            clock.lap(steps_[ReceiptInsert]);
            receipts.setValue(u"NUM_DOK", documentNumber);
            receipts.setValue(u"DATE_DOK", documentDate_);
            receipts.setValue(u"POST", supplier);
            receipts.setValue(u"KOD_MAT", line.material);
            receipts.setValue(u"KOL_VO", line.quantity);
            receipts.setValue(u"SUMMA", line.amount);
            receipts.setValue(u"COR_CH", receiptAccount);
            clock.lap(steps_[ReceiptTyping]);
            if (!receipts.post())
                throw std::runtime_error("a receipt was refused");
            clock.lap(steps_[ReceiptPost]);
        }
    });
    const qsizetype questions = session_.messages().shown().size();
    if (questions != static_cast<qsizetype>(lines_.size()))
        throw std::runtime_error(
            qPrintable(QStringLiteral("the whole-amount question came %1 times for %2 issues")
                           .arg(questions)
                           .arg(lines_.size())));
    session_.expectNoRefusal("posting");
    expectPosted("dmMain post");
    removePosted();
    return seconds;
}

double PostingRun::bare() {
    // Both statements are made before the clock starts, so the timed loop only binds, executes and
    // commits. What the data module would fill in, such as the amount and the period, is bound by
    // hand.
    fb::Statement issue(dm_.Trans, QStringLiteral("INSERT INTO RASHOD (NUM_DOK, DATE_DOK, OTPR, "
                                                  "POLUCH, OTVET, KOD_MAT, KOL_VO, CENA, SUMMA, "
                                                  "COR_CH, OT_PERIOD, KOD_PART) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    fb::Statement receipt(dm_.Trans,
                          QStringLiteral("INSERT INTO PRIHOD (NUM_DOK, DATE_DOK, POLUCH, POST, "
                                         "KOD_MAT, KOL_VO, CENA, SUMMA, COR_CH, OT_PERIOD, "
                                         "KOD_PART) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    takeLines();
    const QDateTime period = session_.periodStart().startOfDay();
    const QString warehouse = session_.warehouse();
    const double seconds = secondsOf([&] {
        for (const StockLine& line : lines_) {
            issue.setString(0, documentNumber);
            issue.setDateTime(1, documentDate_);
            // In an issue the warehouse is the sender, OTPR, and POLUCH is the other party; in a
            // receipt the warehouse itself is POLUCH.
            issue.setString(2, warehouse);
            issue.setString(3, recipient);
            issue.setString(4, accountable);
            issue.setString(5, line.material);
            issue.setDouble(6, line.quantity);
            issue.setDouble(7, line.price());
            issue.setDouble(8, line.amount);
            issue.setInt(9, issueAccount);
            issue.setDateTime(10, period);
            issue.setInt(11, 0);
            issue.execute();
            dm_.Trans.commitRetaining();

            receipt.setString(0, documentNumber);
            receipt.setDateTime(1, documentDate_);
            receipt.setString(2, warehouse);
            receipt.setString(3, supplier);
            // The receipt has no OTVET, so from here on its indexes are one lower than the
            // issue's: the material is 4 instead of 5.
            receipt.setString(4, line.material);
            receipt.setDouble(5, line.quantity);
            receipt.setDouble(6, line.price());
            receipt.setDouble(7, line.amount);
            receipt.setInt(8, receiptAccount);
            receipt.setDateTime(9, period);
            receipt.setInt(10, 0);
            receipt.execute();
            dm_.Trans.commitRetaining();
        }
    });
    expectPosted("bare INSERT");
    removePosted();
    return seconds;
}

void PostingRun::printSteps() const {
    // 0.5 s over 200 lines gives 2.5 ms. lines_ holds the last run of either variant, which has
    // the same size, and is empty before the first run, so this is called after one.
    const auto perLine = [this](Step step) { return 1e3 * steps_[step] / lines_.size(); };
    std::printf("  dmMain post, last run, ms per line: issue insert %.3f, typing %.3f, post "
                "%.3f; receipt insert %.3f, typing %.3f, post %.3f\n\n",
                perLine(IssueInsert), perLine(IssueTyping), perLine(IssuePost),
                perLine(ReceiptInsert), perLine(ReceiptTyping), perLine(ReceiptPost));
    std::fflush(stdout);
}

// Both variants must have stored the same lines: count, quantities, amounts
// and prices, each with its period, part and warehouse.
void PostingRun::expectPosted(const char* variant) {
    double quantity = 0;
    double amount = 0;
    double price = 0;
    for (const StockLine& line : lines_) {
        quantity += line.quantity;
        amount += line.amount;
        price += line.price();
    }
    // The tolerance is relative, because sums of doubles depend on the order of adding: at a total
    // of 1,000,000 a difference of 0.001 still passes.
    const auto near = [](double a, double b) {
        return std::abs(a - b) <= 1e-9 * std::max(std::abs(a), std::abs(b));
    };
    for (const char* select :
         {"SELECT COUNT(*), SUM(KOL_VO), SUM(SUMMA), SUM(CENA) FROM RASHOD WHERE NUM_DOK = ? "
          "AND OT_PERIOD = ? AND KOD_PART = 0 AND OTPR = ?",
          "SELECT COUNT(*), SUM(KOL_VO), SUM(SUMMA), SUM(CENA) FROM PRIHOD WHERE NUM_DOK = ? "
          "AND OT_PERIOD = ? AND KOD_PART = 0 AND POLUCH = ?"}) {
        // An aggregate without GROUP BY returns one row even when nothing matches, so front() is
        // valid; the sums are then null and the count of 0 gives the mismatch.
        const QVariantList stored =
            selectRows(dm_.Trans, QString::fromLatin1(select),
                       {documentNumber, session_.periodStart(), session_.warehouse()})
                .front();
        if (stored[0].toInt() != static_cast<int>(lines_.size()) ||
            !near(stored[1].toDouble(), quantity) || !near(stored[2].toDouble(), amount) ||
            !near(stored[3].toDouble(), price))
            throw std::runtime_error(
                qPrintable(QStringLiteral("%1 stored other lines: %2 lines, %3, %4, %5")
                               .arg(QLatin1String(variant))
                               .arg(stored[0].toInt())
                               .arg(stored[1].toDouble())
                               .arg(stored[2].toDouble())
                               .arg(stored[3].toDouble())));
    }
}

void PostingRun::removePosted() {
    for (const char* table : {"RASHOD", "PRIHOD"})
        executeAndCommit(
            dm_.Trans, QStringLiteral("DELETE FROM %1 WHERE NUM_DOK = ?").arg(QLatin1String(table)),
            {documentNumber});
    dm_.quRashod.refresh();
    dm_.quPrihod.refresh();
}

} // namespace

void comparePosting(WarehouseSession& session, int lines, int warmUps, int rounds) {
    // Two variants run once in a warm-up or measured round: 1 warm-up and 5 rounds make 12 runs,
    // so 100 lines a run need 1200 materials in stock.
    PostingRun posting(session, lines, 2 * (warmUps + rounds));
    Comparison comparison(QStringLiteral("Posting %1 issue and %1 receipt lines, one commit each "
                                         "(rows/s: lines)")
                              .arg(lines),
                          2 * lines);
    comparison.add(QStringLiteral("bare INSERT"), [&] { return posting.bare(); });
    comparison.add(QStringLiteral("dmMain post"), [&] { return posting.throughDataModule(); });
    comparison.run(warmUps, rounds);
    comparison.print();
    posting.printSteps();
}

} // namespace torvek::bench
