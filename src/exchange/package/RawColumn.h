#pragma once

namespace torvek::exchange {

// One column of a raw record file: its type and where it lies in the file
// row and in the Firebird message buffer of the statement it comes from or
// goes to.
//
// A column takes exactly the length the client interface reports for it:
//   FixedText  CHAR(n)       n bytes, blank-padded, as stored (WIN1251)
//   VarText    VARCHAR(n)    n bytes: 16-bit count, then the first n - 2 text bytes
//                            (a longer value arrives cut to n - 2 bytes)
//   SmallInt   SMALLINT      2 bytes little-endian
//   Integer    INTEGER       4 bytes little-endian
//   Double     DOUBLE        8 bytes little-endian IEEE 754
//   Timestamp  DATE          8 bytes: 32-bit day number from 17 November 1858,
//                            then 32-bit time of day in 1/10000 s
//
// The format has no null flags, so a null travels as a value no stored
// column can hold:
//   FixedText  n zero bytes (stored text is blank-padded, never NUL)
//   VarText    count 0xFFFF (no VARCHAR is that long)
//   SmallInt   -32768, Integer -2147483648 (the lowest value is reserved)
//   Double     a NaN (the server stores no NaN)
//   Timestamp  time of day 0xFFFFFFFF (a day has 864 000 000 units)
struct RawColumn {
    enum class Kind { FixedText, VarText, SmallInt, Integer, Double, Timestamp };

    Kind kind = Kind::FixedText;
    unsigned length = 0;        // bytes in the file row
    unsigned fileOffset = 0;    // where it starts in the file row
    unsigned messageOffset = 0; // where its value starts in the message buffer
    unsigned nullOffset = 0;    // where its 16-bit null flag lies in the message buffer
};

} // namespace torvek::exchange
