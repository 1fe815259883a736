/*
 * Builds a small frameless window with a running bar and a label, and centres it on the primary
 * screen. Callers change the label through setLines while their own work runs.
 */
#include "TfmExpImpWait.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace torvek::tools {

TfmExpImpWait::TfmExpImpWait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fmExpImpWait"));
    setWindowTitle(QStringLiteral("Информация об импорте/экспорте"));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A bar without a range runs on its own: the sign that work goes on.
    auto* animation = new QProgressBar(panel);
    animation->setObjectName(QStringLiteral("Animate1"));
    animation->setRange(0, 0);
    animation->setTextVisible(false);
    label_ = new QLabel(QStringLiteral("Подождите, пожалуйста,"), panel);
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(260);

    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(animation);
    inner->addWidget(label_);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    // The size must be settled first, as the centring uses it: a 280 by 100 window on a free area
    // of 1920 by 1040 goes to (820, 470).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfmExpImpWait::setLines(const QString& first, const QString& second, const QString& third) {
    label_->setText(first + u'\n' + second + u'\n' + third);
    // repaint draws now; update would wait for the event loop, which busy work may not reach.
    label_->repaint();
}

} // namespace torvek::tools
