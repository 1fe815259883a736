/*
 * Writes the job's lines through a Dataset, with one append, 21 field values and one post per
 * line. The constructor gives the dataset its SELECT and its INSERT with named parameters, opens
 * it and collects the field pointers, so run() starts with all of that done. A CommitPacer counts
 * each posted row and commits at the job's interval and at the end.
 */
#include "CommitPacer.h"
#include "Runs.h"

#include "platform/dataset/Dataset.h"

#include <stdexcept>

namespace torvek::bench {

namespace {

// A dataset over the empty table: append, set every field, post. The fields
// are looked up once, as a window keeps them.
class DatasetInsert : public TimedRun {
public:
    explicit DatasetInsert(const InsertJob& job) : job_(job), dataset_(job.transaction) {
        dataset_.setSelectSql(ReceiptLine::selectSql(job.table));
        dataset_.setInsertSql(ReceiptLine::namedInsertSql(job.table));
        dataset_.open();
        // This loop sets the numbering used in run(): fields_ follows columnNames(), so index 3 is
        // NUM_DOK_POR and index 20 is DATE_M.
        for (const QString& name : ReceiptLine::columnNames())
            fields_.push_back(&dataset_.fieldByName(name));
    }

    void run() override {
        CommitPacer pacer(job_.transaction, job_.commitEvery);
        dataset::Field* const* f = fields_.data();
        for (const ReceiptLine& line : job_.lines) {
            // append() and post() report a refusal by returning false; going on without a look at
            // the result would leave a row out unnoticed.
            if (!dataset_.append())
                throw std::runtime_error("the dataset refused a new row");
            f[0]->setValue(line.idnum);
            f[1]->setValue(line.numDok);
            f[2]->setValue(line.dateDok);
            f[3]->setValue(line.numDokPor);
            f[4]->setValue(line.poluch);
            f[5]->setValue(line.post);
            f[6]->setValue(line.kodMat);
            f[7]->setValue(line.naim);
            f[8]->setValue(line.marka);
            f[9]->setValue(line.kodEdm);
            f[10]->setValue(line.kolVo);
            f[11]->setValue(line.cena);
            f[12]->setValue(line.summa);
            f[13]->setValue(line.stavNds);
            f[14]->setValue(line.summaNds);
            f[15]->setValue(line.otPeriod);
            f[16]->setValue(line.oper);
            f[17]->setValue(line.corCh);
            f[18]->setValue(line.kodPart);
            f[19]->setValue(line.idUser);
            f[20]->setValue(line.dateM);
            if (!dataset_.post())
                throw std::runtime_error("the dataset refused to post a row");
            pacer.rowDone();
        }
        pacer.finish();
    }

private:
    InsertJob job_;
    dataset::Dataset dataset_;
    // Pointers to the dataset's own fields, of use only while dataset_ lives.
    std::vector<dataset::Field*> fields_;
};

} // namespace

std::unique_ptr<TimedRun> makeDatasetInsert(const InsertJob& job) {
    return std::make_unique<DatasetInsert>(job);
}

} // namespace torvek::bench
