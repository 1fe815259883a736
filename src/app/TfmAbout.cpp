/*
 * Builds the About dialog: a picture drawn in code beside a panel of scrolling text, with one
 * button below. panelText() joins the version details and the description into a single string,
 * which the constructor hands to the panel. The scrolling runs only while the dialog is open,
 * started by showEvent() and stopped by done().
 */
#include "TfmAbout.h"

#include "ScrollingText.h"
#include "VersionInfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

// The rest of what the executable says of itself.
const char* const companyName = "Разработчики проекта Торвек";
const char* const internalName = "torvek";
const char* const legalCopyright = "Лицензия GNU GPL версии 3 или новее (GPL-3.0-or-later)";
const char* const legalTrademarks = "";
const char* const originalFilename = "torvek";
const char* const comments = "Автоматизированное рабочее место учета материалов на складе";

const char* const description[] = {
    "Торвек ведет материальный учет склада:",
    "картотеки материалов и контрагентов,",
    "остатки, приход и расход за отчетный период,",
    "закрытие периода, первичные документы",
    "и ведомости, инвентаризацию",
    "и обмен данными между складами по почте.",
    "",
    "Данные хранятся в базе Firebird;",
    "правила учета выполняются на сервере.",
};

// A ledger open on the desk, drawn rather than shipped as a file.
QPixmap ledger() {
    QPixmap pixmap(96, 96);
    // A new pixmap's contents are undefined until filled; transparency lets the dialog's
    // background show around the book.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    painter.setBrush(QColor(70, 110, 160));
    painter.drawRoundedRect(6, 20, 84, 60, 4, 4);
    painter.setBrush(QColor(250, 248, 240));
    // The pages cover x from 12 to 47 and from 49 to 84, so a narrow strip between them reads as
    // the spine.
    painter.drawRect(12, 16, 35, 58);
    painter.drawRect(49, 16, 35, 58);
    painter.setPen(QPen(QColor(150, 150, 150), 1));
    // Gives six ruled lines a page, at y = 26, 34, 42, 50, 58 and 66; the next, 74, would fall on
    // the page's lower edge.
    for (int y = 26; y < 70; y += 8) {
        painter.drawLine(17, y, 42, y);
        painter.drawLine(54, y, 79, y);
    }
    return pixmap;
}

} // namespace

QString TfmAbout::panelText() {
    QStringList lines;
    // Twelve blank lines match the twelve line heights of ScrollingText::sizeHint(), so the panel
    // opens empty and the text rises from below. Change both together.
    for (int i = 0; i < 12; ++i)
        lines << QString();
    const auto text = [](const char* value) { return QString::fromUtf8(value); };
    lines << QStringLiteral("Информация о версии программы:")
          << QStringLiteral("------------------------------")
          << QStringLiteral("Производитель: ") + text(companyName) << QStringLiteral("Описание: ")
          << VersionInfo::fileDescription()
          << QStringLiteral("Версия файла: ") + VersionInfo::fileVersion()
          << QStringLiteral("Внутреннее имя: ") + text(internalName)
          << QStringLiteral("Авторские права: ") << text(legalCopyright)
          << QStringLiteral("Товарные знаки: ") + text(legalTrademarks)
          << QStringLiteral("Имя файла: ") + text(originalFilename) << QStringLiteral("Название: ")
          << VersionInfo::fileDescription()
          << QStringLiteral("Версия программы: ") + VersionInfo::productVersion() << text(comments)
          << QString() << QString();
    for (const char* line : description)
        lines << text(line);
    return lines.join(u'\n');
}

// The widgets are made without a parent; installing the layouts on the dialog gives them to it,
// and it deletes them.
TfmAbout::TfmAbout(QWidget* parent)
    : QDialog(parent), paScroll_(new ScrollingText),
      btnOk_(new QPushButton(QStringLiteral("&Да"))) {
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(QStringLiteral("О программе"));
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("imPicture"));
    picture->setPixmap(ledger());
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    paScroll_->setObjectName(QStringLiteral("paScroll"));
    paScroll_->setText(panelText());
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);

    auto* body = new QHBoxLayout;
    body->addWidget(picture);
    body->addWidget(paScroll_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // Must come after setText() and the layouts, since the panel's size hint depends on its
    // longest line and the size is fixed from here on.
    setFixedSize(sizeHint());
}

// start() does not reset the offset, so a dialog shown again goes on from where the text stopped.
void TfmAbout::showEvent(QShowEvent* event) {
    paScroll_->start();
    QDialog::showEvent(event);
}

// Both accept() and reject() pass through done(), so the timer stops for the button, Escape and
// the window's close button alike.
void TfmAbout::done(int result) {
    paScroll_->stop();
    QDialog::done(result);
}

} // namespace torvek::app
