#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace torvek::fb {

class Transaction;

// Runs database scripts in the isql form the project keeps them in:
// statements end with the terminator (`;` until a `SET TERM` changes it),
// `--` and `/* */` comments, and `COMMIT;`. Each statement is committed as it
// runs, as isql's auto-DDL does, so later statements see the objects made
// before them.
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

private:
    Transaction& transaction_;
    std::function<void(int, int)> progress_;
};

} // namespace torvek::fb
