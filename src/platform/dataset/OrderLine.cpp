/*
 * Rewrites the ordering of a select text by looking at its last non-blank line only. That line is
 * found first, then tested for a leading ORDER BY, and is either replaced or followed by a new
 * line. Blank space after it is dropped in both cases.
 */
#include "OrderLine.h"

#include <QRegularExpression>

namespace torvek::dataset {

namespace {

// Where the last non-blank line starts and ends (end excludes trailing blank
// lines), or -1 for a blank text.
struct LastLine {
    qsizetype start = -1;
    qsizetype end = -1;
};

LastLine lastLine(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    if (end == 0)
        return {};
    // Without a newline the search gives -1, so start becomes 0 and the whole text is the line.
    // For "SELECT A\nORDER BY B\n" the result is start 9, end 19.
    const qsizetype newline = text.lastIndexOf(QLatin1Char('\n'), end - 1);
    return {newline + 1, end};
}

bool isOrderLine(QStringView line) {
    static const QRegularExpression orderBy(QStringLiteral("^\\s*ORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    return orderBy.match(line).hasMatch();
}

} // namespace

QString OrderLine::replace(const QString& selectText, const QString& column) {
    const QString line = QStringLiteral("ORDER BY ") + column;
    const LastLine last = lastLine(selectText);
    // A blank text has no line to keep, so the ordering alone is returned.
    if (last.start < 0)
        return line;
    const QStringView lastText = QStringView(selectText).sliced(last.start, last.end - last.start);
    if (!isOrderLine(lastText))
        return selectText.first(last.end) + QLatin1Char('\n') + line;
    return selectText.first(last.start) + line;
}

bool OrderLine::isPlainIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace torvek::dataset
