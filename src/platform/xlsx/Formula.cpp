/*
 * Cuts a formula's text once, in the constructor, into pieces: each holds plain text and, if it is
 * a reference, the parsed area that follows that text. SUM(Data!A1:B2)*2 becomes the text
 * SUM(Data! with the area A1:B2, then the closing text )*2. insertRows() rewrites the stored areas
 * for good, while translated() builds a moved copy of the text and leaves them alone, so
 * insertions must come before the translations that should show them.
 */
#include "Formula.h"

#include "RowInsertion.h"

#include <QRegularExpression>

namespace torvek::xlsx {

namespace {

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'.' || c == u'\\';
}

// A1, $A$1:B2, 7:9 or B:C, at the start of the view.
const QRegularExpression& referencePattern() {
    static const QRegularExpression pattern(
        QStringLiteral("\\$?[A-Za-z]{1,3}\\$?[0-9]+(?::\\$?[A-Za-z]{1,3}\\$?[0-9]+)?"
                       "|\\$?[0-9]+:\\$?[0-9]+|\\$?[A-Za-z]{1,3}:\\$?[A-Za-z]{1,3}"));
    return pattern;
}

// The unquoted sheet name: 'It''s' reads as It's.
QString unquoted(QStringView name) {
    if (name.size() >= 2 && name.front() == u'\'' && name.back() == u'\'')
        return name.mid(1, name.size() - 2)
            .toString()
            .replace(QStringLiteral("''"), QStringLiteral("'"));
    return name.toString();
}

AreaRef moved(AreaRef area, int rows, int columns) {
    // Each end moves by itself: $A$1:B2 moved 3 rows down becomes $A$1:B5.
    for (CellRef* ref : {&area.first, &area.last}) {
        // A 0 means the part is absent and must stay 0, or B:C would gain row numbers.
        if (ref->row > 0 && !ref->rowAbsolute)
            ref->row = std::max(1, ref->row + rows);
        if (ref->column > 0 && !ref->columnAbsolute)
            ref->column = std::max(1, ref->column + columns);
    }
    return area;
}

} // namespace

Formula::Formula(QStringView view) {
    const QString text = view.toString();
    QString pending;
    qsizetype i = 0;
    const auto take = [&](qsizetype end) {
        pending += QStringView(text).mid(i, end - i);
        i = end;
    };
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'"') { // a text literal, "" inside it is a quote
            qsizetype end = i + 1;
            while (end < text.size() &&
                   !(text[end] == u'"' && (end + 1 >= text.size() || text[end + 1] != u'"')))
                end += text[end] == u'"' ? 2 : 1;
            take(std::min(end + 1, text.size()));
            continue;
        }
        // A letter or digit straight after a name character is not a start: the A1 in \A1 is
        // copied as text.
        const bool startsName = i == 0 || !isNameCharacter(text[i - 1]);
        if (!startsName || !(c.isLetterOrNumber() || c == u'$' || c == u'\'' || c == u'_')) {
            take(i + 1);
            continue;
        }
        // A sheet prefix: 'quoted name'! or name!
        QString sheet;
        qsizetype at = i;
        if (c == u'\'') {
            qsizetype end = i + 1;
            while (end < text.size() &&
                   !(text[end] == u'\'' && (end + 1 >= text.size() || text[end + 1] != u'\'')))
                end += text[end] == u'\'' ? 2 : 1;
            if (end + 1 < text.size() && text[end + 1] == u'!') {
                sheet = unquoted(QStringView(text).mid(i, end + 1 - i));
                at = end + 2;
            } else {
                take(std::min(end + 1, text.size()));
                continue;
            }
        } else {
            qsizetype end = i;
            while (end < text.size() && isNameCharacter(text[end]))
                ++end;
            if (end < text.size() && text[end] == u'!') {
                sheet = text.mid(i, end - i);
                at = end + 1;
            }
        }
        const QRegularExpressionMatch match =
            referencePattern().match(text, at, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
        const qsizetype after = match.hasMatch() ? match.capturedEnd() : at;
        // The character after the match decides: LOG10( looks like column LOG, row 10, but the
        // bracket makes it a function.
        const bool isReference =
            match.hasMatch() &&
            (after >= text.size() ||
             !(isNameCharacter(text[after]) || text[after] == u'(' || text[after] == u'!'));
        // The pattern lets any three letters through; AreaRef::parse() refuses XFE1, one column
        // past the last, and it is then copied as a name.
        const auto area = isReference ? AreaRef::parse(match.capturedView()) : std::nullopt;
        if (!area) {
            // A function or defined name: copy the whole name.
            qsizetype end = std::max(at, i + 1);
            // The end starts no earlier than i + 1, so a $ that begins no reference is still
            // copied and the outer loop moves on.
            while (end < text.size() && isNameCharacter(text[end]))
                ++end;
            take(end);
            continue;
        }
        // The sheet prefix is copied with the text before it, so translated() writes it as it was
        // spelled; the separate sheet field serves comparison and lookup.
        take(at);
        pieces_.push_back({pending, true, sheet, *area});
        pending.clear();
        i = after;
    }
    if (!pending.isEmpty())
        pieces_.push_back({pending, false, {}, {}});
}

bool Formula::hasReferences() const {
    return std::any_of(pieces_.begin(), pieces_.end(),
                       [](const Piece& piece) { return piece.reference; });
}

std::optional<Formula::Reference> Formula::firstReference() const {
    for (const Piece& piece : pieces_)
        if (piece.reference)
            return Reference{piece.sheet, piece.area};
    return std::nullopt;
}

void Formula::insertRows(const RowInsertion& insertion, const QString& sheet,
                         const QString& ownSheet, bool fromBand) {
    // A reference without a sheet prefix belongs to the formula's own sheet; references to other
    // sheets keep their area. The $ marks are not looked at here, so absolute references are
    // passed to the insertion too.
    for (Piece& piece : pieces_)
        if (piece.reference &&
            (piece.sheet.isEmpty() ? ownSheet : piece.sheet).compare(sheet, Qt::CaseInsensitive) ==
                0)
            piece.area = insertion.area(piece.area, fromBand);
}

QString Formula::translated(int rows, int columns) const {
    QString text;
    for (const Piece& piece : pieces_) {
        text += piece.text;
        if (piece.reference)
            text += (rows == 0 && columns == 0 ? piece.area : moved(piece.area, rows, columns))
                        .toString();
    }
    return text;
}

} // namespace torvek::xlsx
