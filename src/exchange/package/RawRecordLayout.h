#pragma once

#include "RawColumn.h"

#include <QString>

#include <vector>

namespace Firebird {
class IMessageMetadata;
}

namespace torvek::exchange {

// The row of a raw record file as the columns of a statement's message make
// it, and the copy between a file row and the message buffer.
class RawRecordLayout {
public:
    // The first `count` columns of the message (all when count < 0). Throws
    // fb::Error for a column type the format cannot carry.
    static RawRecordLayout fromMetadata(Firebird::IMessageMetadata* metadata, int count = -1);

    const std::vector<RawColumn>& columns() const { return columns_; }
    unsigned rowLength() const { return rowLength_; }

    // Writes the message's values into one file row of rowLength() bytes.
    void toRecord(const unsigned char* message, unsigned char* record) const;
    // Sets the message's values and null flags from one file row. Throws
    // fb::Error for a row no writer makes (a time of day beyond the day).
    void fromRecord(const unsigned char* record, unsigned char* message) const;

private:
    std::vector<RawColumn> columns_;
    unsigned rowLength_ = 0;
};

} // namespace torvek::exchange
