/*
 * Builds a frameless window that stays on top, with a drawn emblem and four centred lines of text,
 * two of them taken from the program's version information. All the work is in the constructor,
 * which fills a frame, fits the window to it and centres the result.
 */
#include "TfmPrompt.h"

#include "SplashFrame.h"
#include "VersionInfo.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

// A plain emblem: a stack of crates, drawn rather than shipped as a file.
QPixmap emblem() {
    // The upper crate spans x 29 to 67, so its middle is at 48, the centre of the 96 pixels and of
    // the gap between the lower crates.
    QPixmap pixmap(96, 96);
    // A new QPixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    const QColor wood(196, 150, 90);
    painter.setBrush(wood);
    painter.drawRect(8, 52, 38, 36);
    painter.drawRect(50, 52, 38, 36);
    painter.setBrush(wood.lighter(115));
    painter.drawRect(29, 14, 38, 36);
    return pixmap;
}

} // namespace

TfmPrompt::TfmPrompt(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("fmPrompt"));
    QFrame* frame = SplashFrame::fill(this);

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(24, 18, 24, 18);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("imPicture"));
    picture->setPixmap(emblem());
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);

    // Appends to the layout, so the order of the calls is the order on screen.
    const auto line = [&](const QString& name, const QString& text, int pointSize, bool bold) {
        auto* label = new QLabel(text, frame);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignCenter);
        QFont font = label->font();
        font.setPointSize(pointSize);
        font.setBold(bold);
        label->setFont(font);
        layout->addWidget(label);
    };
    line(QStringLiteral("laProductName"), VersionInfo::fileDescription(), 18, true);
    line(QStringLiteral("laVersion"), QStringLiteral("V ") + VersionInfo::fileVersion(), 10, false);
    line(QStringLiteral("laClientServer"), QStringLiteral("Support of tehnology client/server"), 9,
         false);
    line(QStringLiteral("laRemoteAdmin"), QStringLiteral("Support of remote admin"), 9, false);

    // The size must be final before the move: on a 1920 by 1080 screen at the origin, a 400 by 300
    // banner goes to (760, 390).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

} // namespace torvek::app
