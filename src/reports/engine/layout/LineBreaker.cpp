/*
 * Splits a paragraph that is too wide, by one of two routes: plain numbers are cut between digit
 * groups, other text is filled word by word. Both take as much as fits on each line and fall back
 * to single letters when no better break fits. Widths are measured anew for each candidate, with
 * any added hyphen included.
 */
#include "LineBreaker.h"

#include "reports/engine/layout/Syllables.h"

#include <QRegularExpression>

#include <algorithm>

namespace torvek::reports::layout {

namespace {

// Absorbs rounding in the measured widths, so text exactly as wide as the line still fits.
constexpr qreal tolerance = 1e-3;

// Takes one separator at most: "1234567,50" is a number, while "1.234.567,50" is broken like
// words.
bool isNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[-+]?\\d+([.,]\\d+)?$"));
    return number.match(text).hasMatch();
}

// Where a word may break: a hyphen or slash of its own ends the part before
// it; a syllable break adds one.
struct BreakPoint {
    // Index of the first character after the break.
    int at;
    bool hyphen;
};

QList<BreakPoint> breakPoints(const QString& word) {
    QList<BreakPoint> points;
    for (int at = 1; at < word.size(); ++at) {
        const QChar before = word.at(at - 1);
        if (before == QLatin1Char('-') || before == QLatin1Char('/'))
            points.append({at, false});
    }
    for (int at : Syllables::breaks(word)) {
        const QChar before = word.at(at - 1);
        // A syllable break right after the word's own hyphen or slash is already in the list, and
        // adding it again would print a second hyphen.
        if (before != QLatin1Char('-') && before != QLatin1Char('/'))
            points.append({at, true});
    }
    // longestPiece searches from the end and takes the first part that fits, which relies on this
    // order.
    std::sort(points.begin(), points.end(),
              [](const BreakPoint& a, const BreakPoint& b) { return a.at < b.at; });
    return points;
}

} // namespace

// The metrics are kept by reference and must outlive the breaker.
LineBreaker::LineBreaker(const QFontMetricsF& metrics, qreal width)
    : metrics_(metrics), width_(width) {}

bool LineBreaker::fits(const QString& text) const {
    return metrics_.horizontalAdvance(text) <= width_ + tolerance;
}

QStringList LineBreaker::lines(const QString& paragraph) const {
    if (fits(paragraph))
        return {paragraph};
    return isNumber(paragraph) ? numberLines(paragraph) : wordLines(paragraph);
}

// Groups counted from the decimal separator (or the end) leftwards.
QStringList LineBreaker::numberLines(const QString& number) const {
    qsizetype integerEnd = number.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    if (integerEnd < 0)
        integerEnd = number.size();
    const qsizetype firstDigit = number.front().isDigit() ? 0 : 1;
    QList<qsizetype> points;
    // Starting after the first digit keeps a sign from standing alone. For "-12345678.123" the
    // separator is at 9 and the points are 3 and 6, which allows "-12", "345" and "678.123".
    for (qsizetype at = firstDigit + 1; at < integerEnd; ++at) {
        if ((integerEnd - at) % 3 == 0)
            points << at;
    }
    QStringList out;
    qsizetype start = 0;
    while (!fits(number.mid(start))) {
        qsizetype cut = -1;
        // The points ascend, so the last one that fits gives the longest line.
        for (qsizetype point : points) {
            if (point > start && fits(number.mid(start, point - start)))
                cut = point;
        }
        if (cut < 0) {
            // Even one group is too wide: the letters that fit.
            const Piece piece = letters(number.mid(start));
            cut = start + piece.consumed;
        }
        out << number.mid(start, cut - start);
        start = cut;
    }
    out << number.mid(start);
    return out;
}

QStringList LineBreaker::wordLines(const QString& paragraph) const {
    QStringList out;
    QString line;
    auto flush = [&] {
        out << line;
        line.clear();
    };
    // Empty parts are skipped, so a run of spaces in a broken paragraph prints as one.
    for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        // The line cannot be empty here, or the word alone would have fitted as the joined text.
        if (fits(word)) {
            flush();
            line = word;
            continue;
        }
        // Wider than a whole line: its first part fills the current line
        // when one fits there, the rest fills whole lines.
        while (!fits(word)) {
            const QString lead = line.isEmpty() ? QString() : line + QLatin1Char(' ');
            const qreal room = width_ - metrics_.horizontalAdvance(lead);
            std::optional<Piece> piece = longestPiece(word, room);
            // Nothing fits behind the words already on the line: it is closed and the same word
            // tried again with the full width. Only on an empty line does the word fall back to
            // letters.
            if (!piece && !line.isEmpty()) {
                flush();
                continue;
            }
            if (!piece)
                piece = letters(word);
            line = lead + piece->text;
            flush();
            word = word.mid(piece->consumed);
        }
        // The rest of a split word opens a line that the following words may still join.
        line = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    }
    // A paragraph of nothing but spaces yields one empty line, so the result is never an empty
    // list.
    if (!line.isEmpty() || out.isEmpty())
        flush();
    return out;
}

std::optional<LineBreaker::Piece> LineBreaker::longestPiece(const QString& word, qreal room) const {
    const QList<BreakPoint> points = breakPoints(word);
    for (auto point = points.rbegin(); point != points.rend(); ++point) {
        QString text = word.left(point->at);
        if (point->hyphen)
            text += QLatin1Char('-');
        if (metrics_.horizontalAdvance(text) <= room + tolerance)
            return Piece{text, point->at};
    }
    return std::nullopt;
}

// Counting starts at one, so a piece is taken even where the width is less than one letter.
LineBreaker::Piece LineBreaker::letters(const QString& word) const {
    int count = 1;
    while (count < word.size() && fits(word.left(count + 1)))
        ++count;
    return {word.left(count), count};
}

} // namespace torvek::reports::layout
