/*
 * Cuts an isql-style script into statements and runs them in the caller's transaction. A single
 * scan tracks the terminator, line numbers and COMMIT commands; split drops the commit marks,
 * while parts uses them to group the statements. run commits after each statement, whereas
 * runTogether leaves commit and rollback to the caller. Both go through execute, which adds the
 * script name and line to a failure.
 */
#include "ScriptRunner.h"

#include "Error.h"
#include "Statement.h"
#include "Transaction.h"

#include <QRegularExpression>

namespace torvek::fb {

namespace {

// The terminator that ends the command is already cut off when this is matched, so `SET TERM ^ ;`
// arrives as `SET TERM ^` and captures `^`.
const QRegularExpression& setTermCommand() {
    static const QRegularExpression pattern(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isCommit(const QString& statement) {
    return statement.compare(QStringLiteral("COMMIT"), Qt::CaseInsensitive) == 0 ||
           statement.compare(QStringLiteral("COMMIT WORK"), Qt::CaseInsensitive) == 0;
}

} // namespace

ScriptRunner::ScriptRunner(Transaction& transaction) : transaction_(transaction) {}

void ScriptRunner::setProgress(std::function<void(int, int)> progress) {
    progress_ = std::move(progress);
}

QList<ScriptRunner::Scanned> ScriptRunner::statements(const QString& script) {
    QList<Scanned> pieces;
    bool afterCommit = false;
    QString terminator = QStringLiteral(";");
    QString current;
    int line = 1;
    int startLine = 1;
    const qsizetype n = script.size();

    // SET TERM and COMMIT change the scan's state instead of becoming pieces. The commit mark goes
    // to the next real statement and is then reset, so repeated COMMITs count once and a closing
    // one leaves no trace.
    const auto finish = [&]() {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        const auto term = setTermCommand().match(statement);
        if (term.hasMatch()) {
            terminator = term.captured(1);
            return;
        }
        if (isCommit(statement)) {
            afterCommit = true;
            return;
        }
        pieces.append({{statement, startLine}, afterCommit});
        afterCommit = false;
    };

    for (qsizetype i = 0; i < n;) {
        const QChar c = script[i];
        if (current.trimmed().isEmpty() && !c.isSpace())
            startLine = line;
        if (c == QLatin1Char('\n'))
            ++line;
        if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            // The newline is left for the next pass, which counts it and keeps it as a separator
            // between the words around the comment.
            while (i < n && script[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            const QStringView comment = QStringView(script).mid(i, stop - i);
            line += static_cast<int>(comment.count(QLatin1Char('\n')));
            // Comments inside a statement stay: the server keeps them in a
            // procedure's source.
            if (!current.trimmed().isEmpty())
                current += comment;
            i = stop;
            continue;
        }
        // Quoted text is copied whole, so a terminator or comment mark inside it has no effect. A
        // doubled quote, as in 'it''s', is part of the literal; an unclosed literal runs to the
        // end of the script.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n) {
                if (script[j] == c) {
                    if (j + 1 < n && script[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const QStringView literal = QStringView(script).mid(i, std::min(j + 1, n) - i);
            line += static_cast<int>(literal.count(QLatin1Char('\n')));
            current += literal;
            i = j + 1;
            continue;
        }
        if (QStringView(script).mid(i).startsWith(terminator)) {
            finish();
            i += terminator.size();
            continue;
        }
        current += c;
        ++i;
    }
    // The last statement may lack a terminator.
    finish();
    return pieces;
}

QList<ScriptRunner::Piece> ScriptRunner::split(const QString& script) {
    QList<Piece> pieces;
    for (const Scanned& statement : statements(script))
        pieces.append(statement.piece);
    return pieces;
}

QList<QList<ScriptRunner::Piece>> ScriptRunner::parts(const QString& script) {
    QList<QList<Piece>> parts;
    for (const Scanned& statement : statements(script)) {
        // The first statement opens a part even without a mark, and a COMMIT ahead of it does not
        // produce an empty part.
        if (parts.isEmpty() || statement.afterCommit)
            parts.append(QList<Piece>());
        parts.last().append(statement.piece);
    }
    return parts;
}

void ScriptRunner::execute(const Piece& piece, const QString& scriptName) {
    try {
        Statement statement(transaction_, piece.text);
        statement.execute();
    } catch (const Error& error) {
        const QString firstLine = piece.text.section(QLatin1Char('\n'), 0, 0);
        throw Error(error.sqlcode(), error.engineCodes(),
                    QStringLiteral("%1, строка %2: %3\n%4")
                        .arg(scriptName)
                        .arg(piece.line)
                        .arg(firstLine, error.message()));
    }
}

void ScriptRunner::run(const QString& script, const QString& scriptName) {
    const QList<Piece> pieces = split(script);
    for (int i = 0; i < pieces.size(); ++i) {
        if (progress_)
            progress_(i, static_cast<int>(pieces.size()));
        try {
            execute(pieces[i], scriptName);
            transaction_.commitRetaining();
        } catch (const Error&) {
            // Statements committed earlier stay in the database; the rollback undoes the failed
            // one.
            transaction_.rollback();
            throw;
        }
    }
    if (progress_)
        progress_(static_cast<int>(pieces.size()), static_cast<int>(pieces.size()));
}

void ScriptRunner::runTogether(const QList<Piece>& pieces, const QString& scriptName) {
    for (const Piece& piece : pieces)
        execute(piece, scriptName);
}

} // namespace torvek::fb
