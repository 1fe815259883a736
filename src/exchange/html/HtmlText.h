#pragma once

#include <QByteArray>
#include <QString>

namespace torvek::exchange {

// Text for an HTML page in windows-1251.
class HtmlText {
public:
    // &, <, > and " as the entities that show them.
    static QString escape(const QString& text);
    // The page's bytes; a character windows-1251 has no byte for becomes a
    // numeric character reference (&#8470;), which every browser shows.
    static QByteArray encode(const QString& text);
};

} // namespace torvek::exchange
