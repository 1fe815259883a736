/*
 * Builds the pattern character by character: "5%" becomes "%5\%%", and an empty text gives "%%".
 */
#include "LikePattern.h"

namespace torvek::widgets {

QString LikePattern::containing(const QString& text) {
    QString pattern;
    // Room for the worst case, every character escaped, plus both outer "%".
    pattern.reserve(text.size() * 2 + 2);
    pattern.append(u'%');
    for (const QChar character : text) {
        if (character == u'%' || character == u'_' || character == escape)
            pattern.append(escape);
        pattern.append(character);
    }
    return pattern.append(u'%');
}

} // namespace torvek::widgets
