#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torvek::fb {

class Transaction;

// Runs database scripts in the isql form the project keeps them in:
// statements end with the terminator (`;` until a `SET TERM` changes it),
// `--` and `/* */` comments, and `COMMIT;`. `run` commits each statement as
// it runs, as isql's auto-DDL does, so later statements see the objects made
// before them; `runTogether` leaves a whole part of a script to one commit.
class ScriptRunner {
public:
    explicit ScriptRunner(Transaction& transaction);

    // Called before each statement with its number and count, for progress.
    void setProgress(std::function<void(int done, int total)> progress);

    // Runs every statement; a failure throws fb::Error naming the script, the
    // line and the statement's first line before the server's own message.
    void run(const QString& script, const QString& scriptName);

    // The statements of a script without the SET TERM and COMMIT commands.
    struct Piece {
        QString text;
        int line = 1;
    };
    static QList<Piece> split(const QString& script);
    // The statements between the script's COMMIT commands: the parts that
    // can each be done in one transaction. Firebird makes the objects a
    // transaction creates usable only once it commits, so a statement that
    // uses a table or column made before it needs a COMMIT in between.
    static QList<QList<Piece>> parts(const QString& script);

    // Runs the statements in the transaction without committing; a failure
    // throws as `run` does and leaves the transaction to the caller.
    void runTogether(const QList<Piece>& pieces, const QString& scriptName);

private:
    // The statements, each marked when a COMMIT came before it.
    struct Scanned {
        Piece piece;
        bool afterCommit = false;
    };
    static QList<Scanned> statements(const QString& script);
    void execute(const Piece& piece, const QString& scriptName);

    Transaction& transaction_;
    std::function<void(int, int)> progress_;
};

} // namespace torvek::fb
