#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace torvek::fb {

class Transaction;

enum class ColumnType { Text, Integer, Double, DateTime, Date, Time, Blob, Boolean, Other };

// One prepared statement with positional parameters (`?`). Values are bound in
// the types the statement declares; a select is read row by row with `fetch`.
// Text columns of fixed width come back without their trailing blanks.
class Statement {
public:
    Statement(Transaction& transaction, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int paramCount() const { return static_cast<int>(params_.size()); }
    void clearParams();
    void setNull(int index);
    void setString(int index, const QString& value);
    void setInt(int index, qint64 value);
    void setDouble(int index, double value);
    void setDateTime(int index, const QDateTime& value);
    // A null QVariant binds NULL; other values are converted to the declared type.
    void setValue(int index, const QVariant& value);

    // Runs the statement. A select opens a cursor to read with `fetch`; an
    // EXECUTE PROCEDURE returns its one output row to the first `fetch`.
    void execute();
    bool fetch();
    void close();
    // Rows inserted, updated or deleted by the last execute.
    int affectedRows();

    int columnCount() const { return static_cast<int>(columns_.size()); }
    QString columnName(int index) const;
    ColumnType columnType(int index) const;
    // The declared width in characters of a text column, 0 for other columns.
    int columnWidth(int index) const;
    // The column's position by name (case-insensitive), -1 when absent.
    int columnIndex(QStringView name) const;

    bool isNull(int index) const;
    QString asString(int index) const;
    qint64 asInt(int index) const;
    double asDouble(int index) const;
    QDateTime asDateTime(int index) const;
    QVariant value(int index) const;

    bool isSelect() const { return hasCursor_; }

    // The messages as the client interface lays them out, for code that moves
    // whole rows without converting their values: it fills the input message
    // (values and null flags) before `execute` and reads the output message
    // after each `fetch`.
    Firebird::IMessageMetadata* inputMetadata() const { return inMetadata_; }
    Firebird::IMessageMetadata* outputMetadata() const { return outMetadata_; }
    unsigned char* inputMessage() { return inBuffer_.data(); }
    const unsigned char* outputMessage() const { return outBuffer_.data(); }

private:
    struct Slot {
        QString name;
        unsigned type = 0;
        int subType = 0;
        int scale = 0;
        unsigned length = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
        ColumnType columnType = ColumnType::Other;
    };

    static std::vector<Slot> describe(Firebird::IMessageMetadata* metadata);
    Slot& param(int index);
    const Slot& column(int index) const;
    unsigned char* paramData(const Slot& slot) { return inBuffer_.data() + slot.offset; }
    const unsigned char* columnData(const Slot& slot) const {
        return outBuffer_.data() + slot.offset;
    }
    void markNotNull(const Slot& slot);
    QString readBlob(const unsigned char* blobId) const;
    void writeBlob(const Slot& slot, const QByteArray& bytes);

    Transaction& transaction_;
    Firebird::IStatement* statement_ = nullptr;
    Firebird::IMessageMetadata* inMetadata_ = nullptr;
    Firebird::IMessageMetadata* outMetadata_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    std::vector<Slot> params_;
    std::vector<Slot> columns_;
    std::vector<unsigned char> inBuffer_;
    std::vector<unsigned char> outBuffer_;
    bool hasCursor_ = false;
    bool singletonPending_ = false;
};

} // namespace torvek::fb
