/*
 * Reads a whole table through Firebird's object API. The constructor prepares the SELECT and
 * builds the message layout; run() opens a cursor, lets each fetch overwrite that one message, and
 * copies its columns into a flat vector that rowCount() and value() index afterwards. The
 * transaction is held by reference and must outlive the object, and run() only appends, so one
 * object serves one run.
 */
#include "BareConversions.h"
#include "ReceiptLineMessage.h"
#include "Runs.h"

#include "platform/fb/Attachment.h"
#include "platform/fb/Client.h"
#include "platform/fb/Transaction.h"

namespace torvek::bench {

namespace {

// openCursor and fetchNext into an FB_MESSAGE, each column turned into the
// QVariant a dataset would hold (NULL as an empty QVariant) and kept row
// after row in one vector, as the dataset's cache does.
class BareFetch : public FetchRun {
public:
    BareFetch(fb::Transaction& transaction, const QString& table)
        : transaction_(transaction), message_(status_.get(), fb::Client::master()) {
        status_.check();
        const QByteArray sql = ReceiptLine::selectSql(table).toUtf8();
        statement_ = transaction.attachment().handle()->prepare(
            &status_, transaction.handle(), static_cast<unsigned>(sql.size()), sql.constData(),
            fb::Attachment::dialect, 0);
        status_.check();
    }

    ~BareFetch() override {
        statement_->free(&status_);
        status_.clear();
    }

    void run() override {
        Firebird::IResultSet* cursor = statement_->openCursor(
            &status_, transaction_.handle(), nullptr, nullptr, message_.getMetadata(), 0);
        status_.check();
        // The reference stays on the message's one buffer, so after each fetchNext it shows the
        // new row.
        const auto& m = *message_.getData();
        const auto keep = [&](ISC_SHORT null, auto&& value) {
            values_.push_back(null ? QVariant() : QVariant(value));
        };
        // The loop ends on an error as well as after the last row; the check that follows it tells
        // the two apart.
        while (cursor->fetchNext(&status_, message_.getData()) == Firebird::IStatus::RESULT_OK) {
            // The columns go in the order of selectSql(), which value() relies on. Casting to int
            // gives the variant the type QMetaType::Int, the one integer type RowChecksum adds up.
            keep(m.idnumNull, static_cast<int>(m.idnum));
            keep(m.numDokNull, static_cast<int>(m.numDok));
            keep(m.dateDokNull, BareConversions::getTimestamp(m.dateDok));
            keep(m.numDokPorNull, static_cast<int>(m.numDokPor));
            keep(m.poluchNull, BareConversions::getChar(m.poluch));
            keep(m.postNull, BareConversions::getChar(m.post));
            keep(m.kodMatNull, BareConversions::getChar(m.kodMat));
            keep(m.naimNull, BareConversions::getVarChar(m.naim));
            keep(m.markaNull, BareConversions::getChar(m.marka));
            keep(m.kodEdmNull, BareConversions::getChar(m.kodEdm));
            keep(m.kolVoNull, m.kolVo);
            keep(m.cenaNull, m.cena);
            keep(m.summaNull, m.summa);
            keep(m.stavNdsNull, m.stavNds);
            keep(m.summaNdsNull, m.summaNds);
            keep(m.otPeriodNull, BareConversions::getTimestamp(m.otPeriod));
            keep(m.operNull, static_cast<int>(m.oper));
            keep(m.corChNull, static_cast<int>(m.corCh));
            keep(m.kodPartNull, static_cast<int>(m.kodPart));
            keep(m.idUserNull, BareConversions::getChar(m.idUser));
            keep(m.dateMNull, BareConversions::getTimestamp(m.dateM));
        }
        status_.check();
        cursor->close(&status_);
        status_.check();
    }

    int rowCount() const override { return static_cast<int>(values_.size() / columns); }
    int columnCount() const override { return columns; }
    QVariant value(int row, int column) const override {
        // Row 2, column 3 is at 2 * 21 + 3 = 45; the cast makes the product a size_t before it can
        // outgrow int.
        return values_[static_cast<size_t>(row) * columns + static_cast<size_t>(column)];
    }

private:
    // Must equal the number of keep() calls per row, or rowCount() and value() would cut the rows
    // in the wrong places.
    static constexpr int columns = 21;

    fb::Transaction& transaction_;
    fb::Status status_;
    ReceiptLineMessage message_;
    Firebird::IStatement* statement_ = nullptr;
    std::vector<QVariant> values_;
};

} // namespace

std::unique_ptr<FetchRun> makeBareFetch(fb::Transaction& transaction, const QString& table) {
    return std::make_unique<BareFetch>(transaction, table);
}

} // namespace torvek::bench
