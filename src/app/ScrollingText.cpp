#include "ScrollingText.h"

#include <QPainter>

#include <algorithm>

namespace torvek::app {

namespace {

constexpr int tickMilliseconds = 40;
// Between the panel's frame and its lines, on either side.
constexpr int textMargin = 6;

} // namespace

ScrollingText::ScrollingText(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    timer_.setInterval(tickMilliseconds);
    connect(&timer_, &QTimer::timeout, this, &ScrollingText::step);
}

void ScrollingText::setText(const QString& text) {
    lines_ = text.split(u'\n');
    offset_ = 0;
    update();
}

void ScrollingText::start() {
    timer_.start();
}

void ScrollingText::stop() {
    timer_.stop();
}

// Wide enough for the longest line, so that no line is cut at the edges.
QSize ScrollingText::sizeHint() const {
    int widest = fontMetrics().averageCharWidth() * 60;
    for (const QString& line : lines_)
        widest = std::max(widest, fontMetrics().horizontalAdvance(line));
    return {widest + 2 * (textMargin + frameWidth()), fontMetrics().lineSpacing() * 12};
}

int ScrollingText::textHeight() const {
    return static_cast<int>(lines_.size()) * fontMetrics().lineSpacing();
}

void ScrollingText::step() {
    // After the last line the text starts again from its first.
    offset_ = (offset_ + 1) % std::max(1, textHeight());
    update();
}

void ScrollingText::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect area = contentsRect();
    painter.setClipRect(area);
    const int spacing = fontMetrics().lineSpacing();
    int top = area.top() - offset_;
    for (const QString& line : lines_) {
        if (top + spacing > area.top() && top < area.bottom())
            painter.drawText(
                QRect(area.left() + textMargin, top, area.width() - 2 * textMargin, spacing),
                Qt::AlignHCenter, line);
        top += spacing;
    }
}

} // namespace torvek::app
