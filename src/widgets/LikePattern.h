#pragma once

#include <QString>

namespace torvek::widgets {

// The LIKE pattern that finds a typed text anywhere in a value. The text's
// own "%" and "_" (and the escape character) match literally: each is
// preceded by the escape character, which the statement names with
// `ESCAPE '\'`. Quotes need nothing, as the pattern is a bound parameter.
class LikePattern {
public:
    static constexpr char16_t escape = u'\\';
    // The clause to write after "LIKE ?".
    static QString escapeClause() { return QStringLiteral("ESCAPE '\\'"); }
    static QString containing(const QString& text);
};

} // namespace torvek::widgets
