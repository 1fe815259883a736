#pragma once

#include <QString>

namespace torvek::data {

// Every refusal, notice and question of the workstation goes through this
// interface, so the rules and the data module need no window system. The
// desktop shows message boxes; tests record the texts and answer from a list.
class Messages {
public:
    enum class Kind { Error, Warning, Information, Confirmation };

    virtual ~Messages() = default;
    // A box of that kind with an OK button.
    virtual void show(Kind kind, const QString& text) = 0;
    // A box of that kind with Yes and No; true for Yes.
    virtual bool ask(Kind kind, const QString& text) = 0;

    void error(const QString& text) { show(Kind::Error, text); }
    void information(const QString& text) { show(Kind::Information, text); }
    bool confirm(const QString& text) { return ask(Kind::Confirmation, text); }

    // The archive error handlers report through it: the text is shown only
    // when the flag is set.
    void LogData(const QString& text, bool show, Kind kind) {
        if (show)
            this->show(kind, text);
    }
};

} // namespace torvek::data
