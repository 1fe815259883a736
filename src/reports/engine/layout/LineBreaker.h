#pragma once

#include <QFontMetricsF>
#include <QStringList>

#include <optional>

namespace torvek::reports::layout {

// Breaks one paragraph into lines no wider than a width, losing no
// character: between words first; a word wider than a whole line at a
// syllable with a hyphen (Syllables), or after a hyphen or slash of its
// own, or, when it has neither, after the last letter that fits. A
// paragraph that is a number ("-12345678.123", "1234567,50") breaks only
// between its groups of three digits, so no line holds part of a group.
class LineBreaker {
public:
    // The width in the metrics' own pixels.
    LineBreaker(const QFontMetricsF& metrics, qreal width);

    QStringList lines(const QString& paragraph) const;
    bool fits(const QString& text) const;

private:
    struct Piece {
        QString text; // as printed, with the hyphen it takes
        int consumed; // characters of the word it ends
    };

    QStringList numberLines(const QString& number) const;
    QStringList wordLines(const QString& paragraph) const;
    // The longest first part of a word that fits the room, broken where the
    // word may break; nothing when no such part fits.
    std::optional<Piece> longestPiece(const QString& word, qreal room) const;
    // As much of the word as fits a whole line, one letter at least.
    Piece letters(const QString& word) const;

    const QFontMetricsF& metrics_;
    qreal width_;
};

} // namespace torvek::reports::layout
