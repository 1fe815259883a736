/*
 * Scans SQL text once from left to right, copying it while each `:NAME` outside literals and
 * comments is swapped for `?`. Every swap also appends the upper-cased name to a list, so the n-th
 * `?` and the n-th name belong together. The lookups work on that list and never rescan the text.
 */
#include "ParameterizedSql.h"

namespace torvek::dataset {

namespace {

bool startsName(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}

bool continuesName(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The position just past a literal, or a comment, that starts at `at`; `at`
// itself when none starts there.
qsizetype skipLiteralOrComment(const QString& text, qsizetype at) {
    const QChar c = text[at];
    const QChar following = at + 1 < text.size() ? text[at + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        qsizetype i = at + 1;
        while (i < text.size()) {
            if (text[i] == c) {
                if (i + 1 < text.size() && text[i + 1] == c) {
                    i += 2; // a doubled quote stands for itself
                    continue;
                }
                return i + 1;
            }
            ++i;
        }
        // A literal left open runs to the end of the text, so nothing after its quote is read as a
        // parameter.
        return text.size();
    }
    if (c == QLatin1Char('-') && following == QLatin1Char('-')) {
        // The newline itself is not skipped; the main loop copies it as ordinary text.
        const qsizetype end = text.indexOf(QLatin1Char('\n'), at);
        return end < 0 ? text.size() : end;
    }
    if (c == QLatin1Char('/') && following == QLatin1Char('*')) {
        const qsizetype end = text.indexOf(QLatin1String("*/"), at + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return at;
}

} // namespace

ParameterizedSql ParameterizedSql::parse(const QString& text) {
    ParameterizedSql result;
    result.positional_.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype skipped = skipLiteralOrComment(text, i);
        if (skipped != i) {
            result.positional_ += QStringView(text).sliced(i, skipped - i);
            i = skipped;
            continue;
        }
        // A colon without a letter or underscore right after it is copied unchanged, so `:1` is no
        // parameter.
        if (text[i] == QLatin1Char(':') && i + 1 < text.size() && startsName(text[i + 1])) {
            qsizetype end = i + 2;
            while (end < text.size() && continuesName(text[end]))
                ++end;
            // For ":id = 1" at i = 0, end stops at 3, the name is "ID" and the scan resumes at the
            // space.
            result.positionNames_ << text.sliced(i + 1, end - i - 1).toUpper();
            result.positional_ += QLatin1Char('?');
            i = end;
            continue;
        }
        result.positional_ += text[i];
        ++i;
    }
    return result;
}

QStringList ParameterizedSql::names() const {
    QStringList unique;
    for (const QString& name : positionNames_)
        if (!unique.contains(name))
            unique << name;
    return unique;
}

bool ParameterizedSql::hasName(const QString& name) const {
    // Stored names are upper case, so the argument must be raised too for the match to ignore
    // letter case.
    return positionNames_.contains(name.toUpper());
}

} // namespace torvek::dataset
