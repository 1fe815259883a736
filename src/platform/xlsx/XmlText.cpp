/*
 * Converts text to and from the form it has in a workbook's XML. Writing copies plain runs whole
 * and replaces single characters between them; reading undoes only the _xHHHH_ escapes, since the
 * XML parser has already resolved the entities.
 */
#include "XmlText.h"

#include <QRegularExpression>
#include <QString>

namespace torvek::xlsx {

namespace {

bool isHex(QChar c) {
    return c.isDigit() || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// "_x" followed by four hex digits and "_" at `at`.
bool isEscape(QStringView text, qsizetype at) {
    // The pattern is 7 units long, so a shorter rest cannot match.
    if (at + 7 > text.size() || text[at] != u'_' || text[at + 1] != u'x' || text[at + 6] != u'_')
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i)
        if (!isHex(text[i]))
            return false;
    return true;
}

// Pads to four digits: a carriage return, 13, becomes "_x000D_".
void appendEscape(QByteArray& out, char16_t unit) {
    out += "_x";
    out += QByteArray::number(unit, 16).toUpper().rightJustified(4, '0');
    out += '_';
}

} // namespace

void XmlText::append(QByteArray& out, QStringView text) {
    qsizetype plainFrom = 0;
    // Writes the plain text waiting before `upTo` and skips the unit there, which the caller
    // replaces. For "a&b" it writes "a", the caller adds "&amp;", and the last flush writes "b".
    const auto flush = [&](qsizetype upTo) {
        if (upTo > plainFrom)
            out += text.mid(plainFrom, upTo - plainFrom).toUtf8();
        plainFrom = upTo + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        switch (unit) {
        case u'&':
            flush(i);
            out += "&amp;";
            break;
        case u'<':
            flush(i);
            out += "&lt;";
            break;
        case u'>':
            flush(i);
            out += "&gt;";
            break;
        case u'\t':
        case u'\n':
            break;
        case u'_':
            // "_x0041_" is written as "_x005F_x0041_", which unescaped() turns back into the
            // original instead of "A".
            if (isEscape(text, i)) {
                flush(i);
                appendEscape(out, unit);
            }
            break;
        default:
            if (unit < 0x20 || unit == 0xFFFE || unit == 0xFFFF) {
                flush(i);
                appendEscape(out, unit);
            }
        }
    }
    flush(text.size());
}

void XmlText::appendAttribute(QByteArray& out, const char* name, const char* value) {
    out += ' ';
    out += name;
    out += "=\"";
    // Works on bytes: UTF-8 sequences contain no ASCII bytes, so they pass through unchanged.
    for (const char* c = value; *c; ++c) {
        switch (*c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += *c;
        }
    }
    out += '"';
}

QString XmlText::unescaped(QString text) {
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isEscape(text, i)) {
            result += QChar(static_cast<char16_t>(text.mid(i + 2, 4).toUShort(nullptr, 16)));
            // Together with the loop's own step this passes all 7 units, so the result of an
            // escape is not examined again.
            i += 6;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace torvek::xlsx
