/*
 * Turns a Firebird status vector into an exception that carries the SQLCODE, the engine codes and
 * the message text, and can be searched for one engine code.
 */
#include "Error.h"

#include "platform/codepage/SingleByteCodec.h"

#include <firebird/Interface.h>

#include <algorithm>

namespace torvek::fb {

Error::Error(int sqlcode, std::vector<std::intptr_t> engineCodes, QString message)
    : sqlcode_(sqlcode), engineCodes_(std::move(engineCodes)), message_(std::move(message)),
      what_(message_.toStdString()) {}

bool Error::hasEngineCode(std::intptr_t code) const {
    return std::find(engineCodes_.begin(), engineCodes_.end(), code) != engineCodes_.end();
}

Error Error::fromStatus(Firebird::IStatus* status) {
    const intptr_t* vector = status->getErrors();

    std::vector<std::intptr_t> codes;
    // An entry is a kind followed by its value, so one step past the value reaches the next kind;
    // a counted string holds a length and a pointer, hence two steps.
    for (const intptr_t* p = vector; *p != isc_arg_end;) {
        const intptr_t kind = *p++;
        if (kind == isc_arg_gds)
            codes.push_back(*p);
        if (kind == isc_arg_cstring)
            p += 2;
        else
            p += 1;
    }

    // The text arguments arrive in the connection character set (WIN1251).
    QString text;
    char buffer[1024];
    const ISC_STATUS* cursor = vector;
    // fb_interpret moves the cursor on by one message per call and returns 0 at the end, so a
    // chain of errors becomes one line per message.
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += codepage::SingleByteCodec::win1251().decode(buffer, qstrlen(buffer));
    }

    const int sqlcode = static_cast<int>(isc_sqlcode(vector));
    return Error(sqlcode, std::move(codes), text);
}

} // namespace torvek::fb
