#pragma once

#include <QFrame>
#include <QTimer>

namespace torvek::app {

// A panel whose lines move up slowly, one pixel a tick, and start over when
// the last one has left the top. A text that opens with a panel's height of
// empty lines thus comes in from below.
class ScrollingText : public QFrame {
    Q_OBJECT

public:
    explicit ScrollingText(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return lines_.join(u'\n'); }
    void start();
    void stop();
    bool isRunning() const { return timer_.isActive(); }
    // How far the text has moved up, in pixels.
    int offset() const { return offset_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();
    int textHeight() const;

    QStringList lines_;
    QTimer timer_;
    int offset_ = 0;
};

} // namespace torvek::app
