/*
 * Writes the job's lines through one fb::Statement that is built with the positional INSERT in the
 * constructor and executed again for each line. run() sets all 21 parameters before each execute
 * and lets a CommitPacer commit at the job's interval and once at the end.
 */
#include "CommitPacer.h"
#include "Runs.h"

#include "platform/fb/Statement.h"

namespace torvek::bench {

namespace {

// fb::Statement with one typed setter per column.
class StatementInsert : public TimedRun {
public:
    explicit StatementInsert(const InsertJob& job)
        : job_(job), statement_(job.transaction, ReceiptLine::insertSql(job.table)) {}

    void run() override {
        CommitPacer pacer(job_.transaction, job_.commitEvery);
        fb::Statement& s = statement_;
        for (const ReceiptLine& line : job_.lines) {
            // Indexes count from 0 in the order of the `?` marks, which is that of columnNames():
            // 7 is NAIM and 20 is DATE_M.
            s.setInt(0, line.idnum);
            s.setInt(1, line.numDok);
            s.setDateTime(2, line.dateDok);
            s.setInt(3, line.numDokPor);
            s.setString(4, line.poluch);
            s.setString(5, line.post);
            s.setString(6, line.kodMat);
            s.setString(7, line.naim);
            s.setString(8, line.marka);
            s.setString(9, line.kodEdm);
            s.setDouble(10, line.kolVo);
            s.setDouble(11, line.cena);
            s.setDouble(12, line.summa);
            s.setDouble(13, line.stavNds);
            s.setDouble(14, line.summaNds);
            s.setDateTime(15, line.otPeriod);
            s.setInt(16, line.oper);
            s.setInt(17, line.corCh);
            s.setInt(18, line.kodPart);
            s.setString(19, line.idUser);
            s.setDateTime(20, line.dateM);
            s.execute();
            pacer.rowDone();
        }
        pacer.finish();
    }

private:
    // Holds references to the caller's transaction and lines, which must live as long as this
    // object.
    InsertJob job_;
    fb::Statement statement_;
};

} // namespace

std::unique_ptr<TimedRun> makeStatementInsert(const InsertJob& job) {
    return std::make_unique<StatementInsert>(job);
}

} // namespace torvek::bench
