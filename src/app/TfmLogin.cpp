/*
 * Builds a small frameless window with a caption, a busy bar and three lines of text, then shows
 * and hides it on request. showSplash() lets the window paint before it returns, so it can be seen
 * even if the caller then keeps the thread busy.
 */
#include "TfmLogin.h"

#include "SplashFrame.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace torvek::app {

TfmLogin::TfmLogin(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fmLogin"));
    setWindowTitle(QStringLiteral("Информация о подключении"));
    QFrame* frame = SplashFrame::fill(this);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(20, 12, 20, 16);
    // Without a frame the caption is not drawn by the window system.
    auto* caption = new QLabel(windowTitle(), frame);
    caption->setObjectName(QStringLiteral("laCaption"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);

    auto* animation = new QProgressBar(frame);
    animation->setObjectName(QStringLiteral("pbAnimation"));
    // An empty range puts the bar in its busy mode, which shows no share of work done.
    animation->setRange(0, 0);
    animation->setTextVisible(false);
    animation->setFixedHeight(14);
    layout->addWidget(animation);

    const char* const lines[] = {"Подождите, пожалуйста,", "пока     осуществляется",
                                 "подключение к серверу..."};
    int number = 1;
    for (const char* text : lines) {
        auto* label = new QLabel(QString::fromUtf8(text), frame);
        label->setObjectName(QStringLiteral("laLine%1").arg(number++));
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    setMinimumWidth(280);
    // showSplash() centres the window by its size, so the size is settled here, before the first
    // show.
    adjustSize();
}

void TfmLogin::showSplash() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // User input stays queued, so no click or key is handled in the middle of the caller's work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfmLogin::releaseSplash() {
    hide();
}

} // namespace torvek::app
