#pragma once

#include "ReceiptLineMessage.h"

#include <QDateTime>
#include <QString>

namespace torvek::bench {

// What a hand-written OO-API loop does with each value: text through the
// same WIN1251 tables our layer uses, dates through the client library's
// IUtil, as our layer does too.
class BareConversions {
public:
    template <unsigned N> static void putChar(Firebird::FbChar<N>& to, const QString& text) {
        putText(to.str, N, text, true);
    }
    template <unsigned N> static void putVarChar(Firebird::FbVarChar<N>& to, const QString& text) {
        to.length = static_cast<ISC_USHORT>(putText(to.str, N, text, false));
    }
    template <unsigned N> static QString getChar(const Firebird::FbChar<N>& from) {
        return getText(from.str, N, true);
    }
    template <unsigned N> static QString getVarChar(const Firebird::FbVarChar<N>& from) {
        return getText(from.str, from.length, false);
    }
    static void putTimestamp(Firebird::FbTimestamp& to, const QDateTime& moment);
    static QDateTime getTimestamp(const Firebird::FbTimestamp& from);

private:
    // Returns the length in bytes; fixed-width text is padded with blanks.
    static unsigned putText(char* to, unsigned width, const QString& text, bool pad);
    // Fixed-width text loses its trailing blanks.
    static QString getText(const char* from, unsigned length, bool trim);
};

} // namespace torvek::bench
