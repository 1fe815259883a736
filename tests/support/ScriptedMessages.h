#pragma once

#include "data/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace torvek::test {

// Messages for tests: every box is recorded with its kind, and questions are
// answered from a list (No when the list is exhausted).
class ScriptedMessages : public data::Messages {
public:
    struct Shown {
        Kind kind;
        QString text;
        bool question;
    };

    void show(Kind kind, const QString& text) override { shown_.append({kind, text, false}); }
    bool ask(Kind kind, const QString& text) override {
        shown_.append({kind, text, true});
        return answers_.isEmpty() ? false : answers_.takeFirst();
    }

    void answer(std::initializer_list<bool> answers) { answers_.append(answers); }
    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const {
        QStringList list;
        for (const Shown& entry : shown_)
            list << entry.text;
        return list;
    }
    void clear() { shown_.clear(); }

private:
    QList<Shown> shown_;
    QList<bool> answers_;
};

} // namespace torvek::test
