#pragma once

#include <firebird/Message.h>

namespace torvek::bench {

// The character set number of WIN1251 in Firebird's catalogue.
constexpr unsigned win1251CharsetId = 52;

// Firebird's metadata macro names the type without its namespace.
using Firebird::FbTimestamp;

// The bare OO-API layout of a receipt line, field for field the table's
// columns. FB_MESSAGE leaves the NULL flags as it finds them: whoever fills
// one sets every `...Null` itself.
FB_MESSAGE(ReceiptLineMessage, Firebird::CheckStatusWrapper,
           (FB_INTEGER, idnum)(FB_INTEGER, numDok)(FB_TIMESTAMP, dateDok)(FB_INTEGER, numDokPor)(
               FB_INTL_CHAR(6, win1251CharsetId), poluch)(FB_INTL_CHAR(6, win1251CharsetId), post)(
               FB_INTL_CHAR(8, win1251CharsetId),
               kodMat)(FB_INTL_VARCHAR(150, win1251CharsetId),
                       naim)(FB_INTL_CHAR(150, win1251CharsetId),
                             marka)(FB_INTL_CHAR(3, win1251CharsetId),
                                    kodEdm)(FB_DOUBLE, kolVo)(FB_DOUBLE, cena)(FB_DOUBLE, summa)(
               FB_DOUBLE, stavNds)(FB_DOUBLE, summaNds)(FB_TIMESTAMP, otPeriod)(FB_INTEGER, oper)(
               FB_INTEGER, corCh)(FB_INTEGER, kodPart)(FB_INTL_CHAR(50, win1251CharsetId),
                                                       idUser)(FB_TIMESTAMP, dateM));

} // namespace torvek::bench
