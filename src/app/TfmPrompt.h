#pragma once

#include <QWidget>

namespace torvek::app {

// The start-up banner, on screen while the workstation connects.
class TfmPrompt : public QWidget {
    Q_OBJECT

public:
    explicit TfmPrompt(QWidget* parent = nullptr);
};

} // namespace torvek::app
