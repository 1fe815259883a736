/*
 * Shows the release notes, read from a text resource built into the program, in a read-only box
 * below a row of marker explanations. The constructor reads the notes once and shows them as they
 * stand.
 */
#include "TfmHistory.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

const char* const legend[] = {"[+] Добавлена возможность", "[*] Улучшения/исправления",
                              "[-] Устранена ошибка "};

} // namespace

QString TfmHistory::releaseNotes() {
    QFile file(QStringLiteral(":/torvek/history.txt"));
    // A resource that cannot be opened gives an empty text, so the dialog still appears, with a
    // blank box.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

TfmHistory::TfmHistory(QWidget* parent)
    : QDialog(parent), meHistory_(new QPlainTextEdit),
      btnOk_(new QPushButton(QStringLiteral("&Да"))) {
    setObjectName(QStringLiteral("fmHistory"));
    setWindowTitle(QStringLiteral("История изменений в программе"));

    // The widgets are created without a parent here; they become the dialog's children, and are
    // deleted with it, once its layout takes them in.
    auto* markers = new QGroupBox(QStringLiteral("Обозначения:"));
    markers->setObjectName(QStringLiteral("gbLegend"));
    auto* markersLayout = new QHBoxLayout(markers);
    for (const char* entry : legend)
        markersLayout->addWidget(new QLabel(QString::fromUtf8(entry)));
    markersLayout->addStretch();

    meHistory_->setObjectName(QStringLiteral("meHistory"));
    meHistory_->setReadOnly(true);
    meHistory_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    meHistory_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    meHistory_->setPlainText(releaseNotes());

    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnOk_->setDefault(true);
    connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(markers);
    // The stretch of 1 gives the notes the extra height when the dialog grows.
    layout->addWidget(meHistory_, 1);
    layout->addLayout(buttons);
    resize(620, 420);
}

} // namespace torvek::app
