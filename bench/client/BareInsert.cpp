/*
 * Writes the job's lines through Firebird's object API. The INSERT is prepared once in the
 * constructor; run() then refills the same message for each line, executes the statement with it
 * and reports the row to a CommitPacer, which decides when to commit. The message layout and the
 * column list of the SQL share one order, and that order is what ties a value to its column.
 */
#include "BareConversions.h"
#include "CommitPacer.h"
#include "ReceiptLineMessage.h"
#include "Runs.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Transaction.h"

namespace torvek::bench {

namespace {

// A prepared INSERT executed with a hand-filled FB_MESSAGE per row.
class BareInsert : public TimedRun {
public:
    explicit BareInsert(const InsertJob& job)
        : job_(job), message_(status_.get(), fb::Client::master()) {
        status_.check();
        const QByteArray sql = ReceiptLine::insertSql(job.table).toUtf8();
        statement_ = job.transaction.attachment().handle()->prepare(
            &status_, job.transaction.handle(), static_cast<unsigned>(sql.size()), sql.constData(),
            fb::Attachment::dialect, 0);
        status_.check();
    }

    ~BareInsert() override {
        statement_->free(&status_);
        status_.clear();
    }

    void run() override {
        CommitPacer pacer(job_.transaction, job_.commitEvery);
        Firebird::IMessageMetadata* metadata = message_.getMetadata();
        auto& m = *message_.getData();
        for (const ReceiptLine& line : job_.lines) {
            m.idnum = line.idnum;
            m.idnumNull = FB_FALSE;
            m.numDok = line.numDok;
            m.numDokNull = FB_FALSE;
            BareConversions::putTimestamp(m.dateDok, line.dateDok);
            m.dateDokNull = FB_FALSE;
            m.numDokPor = line.numDokPor;
            m.numDokPorNull = FB_FALSE;
            // CHAR fields are padded with blanks to the full width, so nothing of a longer text
            // from the row before stays behind.
            BareConversions::putChar(m.poluch, line.poluch);
            m.poluchNull = FB_FALSE;
            BareConversions::putChar(m.post, line.post);
            m.postNull = FB_FALSE;
            BareConversions::putChar(m.kodMat, line.kodMat);
            m.kodMatNull = FB_FALSE;
            // A VARCHAR carries its length instead, and the bytes beyond it may still be those of
            // an earlier row.
            BareConversions::putVarChar(m.naim, line.naim);
            m.naimNull = FB_FALSE;
            BareConversions::putChar(m.marka, line.marka);
            m.markaNull = FB_FALSE;
            BareConversions::putChar(m.kodEdm, line.kodEdm);
            m.kodEdmNull = FB_FALSE;
            m.kolVo = line.kolVo;
            m.kolVoNull = FB_FALSE;
            m.cena = line.cena;
            m.cenaNull = FB_FALSE;
            m.summa = line.summa;
            m.summaNull = FB_FALSE;
            m.stavNds = line.stavNds;
            m.stavNdsNull = FB_FALSE;
            m.summaNds = line.summaNds;
            m.summaNdsNull = FB_FALSE;
            BareConversions::putTimestamp(m.otPeriod, line.otPeriod);
            m.otPeriodNull = FB_FALSE;
            m.oper = line.oper;
            m.operNull = FB_FALSE;
            m.corCh = line.corCh;
            m.corChNull = FB_FALSE;
            m.kodPart = line.kodPart;
            m.kodPartNull = FB_FALSE;
            BareConversions::putChar(m.idUser, line.idUser);
            m.idUserNull = FB_FALSE;
            BareConversions::putTimestamp(m.dateM, line.dateM);
            m.dateMNull = FB_FALSE;
            // The transaction handle is asked for again with every row. The two null pointers
            // stand for no output, as this INSERT returns no row.
            statement_->execute(&status_, job_.transaction.handle(), metadata, &m, nullptr,
                                nullptr);
            status_.check();
            pacer.rowDone();
        }
        pacer.finish();
    }

private:
    // A copy of the job, but its transaction and lines are references, so both must outlive this
    // object.
    InsertJob job_;
    fb::Status status_;
    ReceiptLineMessage message_;
    Firebird::IStatement* statement_ = nullptr;
};

} // namespace

std::unique_ptr<TimedRun> makeBareInsert(const InsertJob& job) {
    return std::make_unique<BareInsert>(job);
}

} // namespace torvek::bench
