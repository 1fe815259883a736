#pragma once

#include <QByteArray>
#include <QStringView>

namespace torvek::xlsx {

// Text as Office Open XML carries it in element content: the XML specials
// escaped, and characters XML cannot hold (control characters) written as
// _xHHHH_, with a literal "_xHHHH_" protected by escaping its underscore.
class XmlText {
public:
    static void append(QByteArray& out, QStringView text);
    // ` name="value"`, the value escaped for an attribute.
    static void appendAttribute(QByteArray& out, const char* name, const char* value);
    // The reverse of the _xHHHH_ escapes, for text read from a part.
    static QString unescaped(QString text);
};

} // namespace torvek::xlsx
