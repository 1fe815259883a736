#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace torvek::fb {
class Transaction;
}

namespace torvek::exchange {

// A prepared statement whose parameters and result columns are handled as
// the raw Firebird message buffers, so that rows move between the server and
// a raw record file without being converted.
class RawStatement {
public:
    RawStatement(fb::Transaction& transaction, const QString& sql);
    ~RawStatement();
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    Firebird::IMessageMetadata* inputMetadata() const { return inMetadata_; }
    Firebird::IMessageMetadata* outputMetadata() const { return outMetadata_; }
    unsigned char* input() { return inBuffer_.data(); }
    // Sets parameter `index` of the input buffer (an INTEGER, or a DATE that
    // gets the day at midnight); throws fb::Error for another declared type.
    void setInt(int index, int value);
    void setDate(int index, const QDate& value);
    const unsigned char* output() const { return outBuffer_.data(); }

    // Runs a statement that returns no rows with the input buffer.
    void execute();
    // Opens the cursor of a select with the input buffer; then `fetch` reads
    // one row after another into the output buffer until it returns false.
    void open();
    bool fetch();
    void close();

private:
    // The value bytes of parameter `index`, marked not null; throws unless
    // the parameter is declared `type`.
    unsigned char* bindSlot(int index, unsigned type, const QString& typeName);

    fb::Transaction& transaction_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* inMetadata_ = nullptr;
    Firebird::IMessageMetadata* outMetadata_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    std::vector<unsigned char> inBuffer_;
    std::vector<unsigned char> outBuffer_;
};

} // namespace torvek::exchange
