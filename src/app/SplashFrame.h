#pragma once

class QFrame;
class QWidget;

namespace torvek::app {

// The raised panel that fills a borderless splash window (the start-up
// banner, the connection splash); the window's content goes into it.
class SplashFrame {
public:
    static QFrame* fill(QWidget* window);
};

} // namespace torvek::app
