#pragma once

#include "data/Messages.h"

class QWidget;

namespace torvek::widgets {

// Message boxes with the workstation's fixed texts: refusals and notices with
// OK, questions with Yes and No ("Да"/"Нет").
class QtMessages : public data::Messages {
public:
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void show(Kind kind, const QString& text) override;
    bool ask(Kind kind, const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace torvek::widgets
