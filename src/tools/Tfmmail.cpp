/*
 * Builds the mail settings dialog and carries its values to and from the settings file. FormCreate
 * loads the settings into the widgets at the end of construction, and FormClose writes them back,
 * both when the dialog closes and when the object is destroyed. settings() and setSettings() move
 * values between the widgets and a MailSettings through two tables that pair widget names with
 * members. The connect handlers read the widgets directly, so edits not yet written to the file
 * take effect. Requests to send or receive are passed on through sendRequested and
 * receiveRequested.
 */
#include "Tfmmail.h"

#include "data/Messages.h"
#include "data/Session.h"
#include "data/StationFolder.h"
#include "exchange/settings/CcMailSession.h"
#include "exchange/settings/MailSettingsFile.h"
#include "widgets/BusyCursor.h"
#include "widgets/DateEdit.h"
#include "widgets/KeyPreview.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvek::tools {

namespace {

const char* const exchangeFolders[] = {"UpdDB", "UpdProc", "UpdExe"};
const QString connectionError = QStringLiteral("Ошибка при соединении с почтовым сервером.");
const QString ccMailConnectionError =
    QStringLiteral("Ошибка при соединении с ccMail почтамтом\\ящиком.");
const QString defaultsHint = QStringLiteral("Настройки по умолчанию");

// The fields that edit text settings.
struct TextField {
    // The object name given to addEdit. It must match exactly, since edit() finds the widget by it
    // and a row without a widget would give a null pointer.
    const char* edit;
    QString exchange::MailSettings::*value;
};
// A new text setting needs a row here and an addEdit call with the same name; without the row its
// widget would be neither filled nor read back.
const TextField textFields[] = {
    {"edAddrSrv", &exchange::MailSettings::edAddrSrv},
    {"edPortSrv", &exchange::MailSettings::edPortSrv},
    {"edMailBox", &exchange::MailSettings::edMailBox},
    {"edPass", &exchange::MailSettings::edPass},
    {"edName", &exchange::MailSettings::edName},
    {"edEmail", &exchange::MailSettings::edEmail},
    {"edTo", &exchange::MailSettings::edTo},
    {"edCopy", &exchange::MailSettings::edCopy},
    {"edShadow", &exchange::MailSettings::edShadow},
    {"edAdmin", &exchange::MailSettings::edAdmin},
    {"edccTO", &exchange::MailSettings::edccTO},
    {"edccCC", &exchange::MailSettings::edccCC},
    {"edccBCC", &exchange::MailSettings::edccBCC},
    {"edccAdmin", &exchange::MailSettings::edccAdmin},
    {"edccpo", &exchange::MailSettings::edccpo},
    {"edccpass", &exchange::MailSettings::edccpass},
    {"edccLoginName", &exchange::MailSettings::edccLoginName},
};

struct CheckField {
    const char* box;
    bool exchange::MailSettings::*value;
};
// cbEnSend is listed although its box is disabled: the box still carries the value from the file
// back to it.
const CheckField checkFields[] = {
    {"cbEnSend", &exchange::MailSettings::cbEnSend},
    {"cbEnRec", &exchange::MailSettings::cbEnRec},
    {"cbccEnRec", &exchange::MailSettings::cbccEnRec},
    {"cbccmailReceipt", &exchange::MailSettings::cbccmailReceipt},
};

// The station's data folder; a session not read from settings yet has the default one.
QString stationFolder() {
    const QString folder = data::Session::current().stationFolder;
    return folder.isEmpty() ? data::StationFolder::defaultPath() : folder;
}

QFormLayout* formIn(QGroupBox* group) {
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

} // namespace

// Builds the widgets, then loads the settings into them. The status reporter calls setStatusText,
// which needs statusPanel_, so it must not be used before the status bar is built below. Its
// second function lets pending events through but leaves clicks and keys waiting, so the user
// cannot start another action in the middle of one.
Tfmmail::Tfmmail(settings::IniFile& settingsFile, secret::SecretBox& secrets,
                 data::Messages& messages, QWidget* parent)
    : QDialog(parent), settingsFile_(settingsFile), secrets_(secrets), messages_(messages),
      ccMail_(&exchange::CcMailSession::none()),
      statusTexts_([this](const QString& text) { setStatusText(text); },
                   [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }),
      smtp_(statusTexts_) {
    setObjectName(QStringLiteral("fmmail"));
    setWindowTitle(QStringLiteral("Электронная почта"));

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildEmailTab(), QStringLiteral("Email"));
    tabs_->addTab(buildccMailTab(), QStringLiteral("сс:Mail"));

    QPushButton* btnDefault =
        addButton("btnDefault", QStringLiteral("По &умолчанию"), defaultsHint);
    QPushButton* btnClose = addButton("btnClose", QStringLiteral("&Закрыть"), defaultsHint);
    connect(btnDefault, &QPushButton::clicked, this, &Tfmmail::btnDefaultClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnDefault);
    buttons->addWidget(btnClose);

    sbEmail_ = new QStatusBar(this);
    sbEmail_->setObjectName(QStringLiteral("sbEmail"));
    sbEmail_->setSizeGripEnabled(false);
    statusPanel_ = new QLabel(sbEmail_);
    statusPanel_->setMinimumWidth(100);
    statusPanel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sbEmail_->addWidget(statusPanel_, 1);

    tmpMemo_ = new QPlainTextEdit(this);
    tmpMemo_->setObjectName(QStringLiteral("TmpMemo"));
    tmpMemo_->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    layout->addWidget(sbEmail_);

    new widgets::KeyPreview(*this, [this](QKeyEvent& event) { return FormKeyDown(event); });
    // The layout must be complete before sizing, and the size known before centring.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes last, because setSettings finds the widgets by name and they must all exist. If
    // reading throws, construction fails and the destructor, with its write to the file, does not
    // run.
    FormCreate();
}

Tfmmail::~Tfmmail() {
    // The start-up and the head-office report release the object unshown.
    try {
        // An exception leaving a destructor ends the program, so a failed write is logged instead.
        // After done() has run, this writes the current values once more. The widgets are still
        // alive here, as the base class deletes the children later.
        FormClose();
    } catch (const std::exception& error) {
        qWarning("Mail settings not saved: %s", error.what());
    }
}

// Widgets start as children of the dialog and the layouts move them into their group boxes. They
// stay descendants of the dialog, so lookup by name works before and after the move.
QWidget* Tfmmail::buildEmailTab() {
    auto* page = new QWidget;

    auto* gbConnection = new QGroupBox(QStringLiteral("Соединение"), page);
    QFormLayout* connection = formIn(gbConnection);
    connection->addRow(QStringLiteral("Имя/адрес сервера: "), addEdit("edAddrSrv"));
    connection->addRow(QStringLiteral("Порт: "), addEdit("edPortSrv"));
    connection->addRow(QStringLiteral("Учетная запись: "), addEdit("edMailBox"));
    connection->addRow(QStringLiteral("Пароль:"), addEdit("edPass", true));
    QPushButton* btnConnect = addButton("btnConnect", QStringLiteral("&Соединить"));
    QPushButton* btnDisconnect = addButton("btnDisconnect", QStringLiteral("&Разъединить"));
    btnDisconnect->setEnabled(false);
    connect(btnConnect, &QPushButton::clicked, this, &Tfmmail::btnConnectClick);
    connect(btnDisconnect, &QPushButton::clicked, this, &Tfmmail::btnDisconnectClick);
    auto* connectButtons = new QHBoxLayout;
    connectButtons->addWidget(btnConnect);
    connectButtons->addWidget(btnDisconnect);
    connection->addRow(connectButtons);
    auto* gbSender = new QGroupBox(QStringLiteral("Данные отправителя"), gbConnection);
    QFormLayout* sender = formIn(gbSender);
    sender->addRow(QStringLiteral("Имя: "), addEdit("edName"));
    sender->addRow(QStringLiteral("E-Mail адрес: "), addEdit("edEmail"));
    connection->addRow(gbSender);

    auto* gbRecipients = new QGroupBox(QStringLiteral("Получатели"), page);
    QFormLayout* recipients = formIn(gbRecipients);
    recipients->addRow(QStringLiteral("Кому: "), addEdit("edTo"));
    recipients->addRow(QStringLiteral("Копия: "), addEdit("edCopy"));
    recipients->addRow(QStringLiteral("Скрытая: "), addEdit("edShadow"));
    recipients->addRow(QStringLiteral("Админ: "), addEdit("edAdmin"));

    auto* gbTransfer = new QGroupBox(QStringLiteral("Отправка / прием"), page);
    QFormLayout* transfer = formIn(gbTransfer);
    deLastSend_ = new widgets::DateEdit(gbTransfer);
    deLastSend_->setObjectName(QStringLiteral("deLastSend"));
    transfer->addRow(QStringLiteral("Последняя отправка"), deLastSend_);
    QPushButton* btnSendNow =
        addButton("btnSendNow", QStringLiteral("&Передать"), QStringLiteral("Передать немедленно"));
    QPushButton* btnRecNow =
        addButton("btnRecNow", QStringLiteral("П&ринять"), QStringLiteral("Принять немедленно"));
    // A click goes on as sendRequested or receiveRequested; setSendEnabled and setReceiveEnabled
    // switch these two buttons.
    connect(btnSendNow, &QPushButton::clicked, this, &Tfmmail::sendRequested);
    connect(btnRecNow, &QPushButton::clicked, this, &Tfmmail::receiveRequested);
    auto* transferButtons = new QHBoxLayout;
    transferButtons->addWidget(btnSendNow);
    transferButtons->addWidget(btnRecNow);
    transfer->addRow(transferButtons);
    // Only the settings file switches the automatic daily send.
    addCheckBox("cbEnSend", QStringLiteral("Разрешить  отправку исходящей почты"))
        ->setEnabled(false);
    // setEnabled returns nothing, so the box is fetched again by name. Being a child of the dialog
    // already, it is found before it has a place in the layout.
    transfer->addRow(checkBox(QStringLiteral("cbEnSend")));
    transfer->addRow(addCheckBox("cbEnRec", QStringLiteral("Разрешить  прием входящей почты")));

    auto* columns = new QHBoxLayout(page);
    columns->addWidget(gbConnection);
    auto* right = new QVBoxLayout;
    right->addWidget(gbRecipients);
    right->addWidget(gbTransfer);
    columns->addLayout(right);
    return page;
}

// Object names here differ from those of the Email tab, for instance edccpass against edPass,
// because both tabs share one lookup by name over the whole dialog.
QWidget* Tfmmail::buildccMailTab() {
    auto* page = new QWidget;

    auto* gbRecipients = new QGroupBox(QStringLiteral("Получатели"), page);
    QFormLayout* recipients = formIn(gbRecipients);
    recipients->addRow(QStringLiteral("Кому: "), addEdit("edccTO"));
    recipients->addRow(QStringLiteral("Копия: "), addEdit("edccCC"));
    recipients->addRow(QStringLiteral("Скрытая: "), addEdit("edccBCC"));
    recipients->addRow(QStringLiteral("Админ: "), addEdit("edccAdmin"));

    auto* gbTransfer = new QGroupBox(QStringLiteral("Отправка / прием"), page);
    QFormLayout* transfer = formIn(gbTransfer);
    // The cc:Mail inbox is not read; the button has no action.
    transfer->addRow(addButton("btnccmailRecNow", QStringLiteral("П&ринять"),
                               QStringLiteral("Принять немедленно")));
    transfer->addRow(addCheckBox("cbccEnRec", QStringLiteral("Разрешить  прием входящей почты")));

    auto* gbConnection = new QGroupBox(QStringLiteral("Соединение"), page);
    QFormLayout* connection = formIn(gbConnection);
    connection->addRow(QStringLiteral("Путь к почтамту\\ящику"), addEdit("edccpo"));
    connection->addRow(QStringLiteral("Пароль:"), addEdit("edccpass", true));
    connection->addRow(QStringLiteral("cc:Mail адрес: "), addEdit("edccLoginName"));
    QPushButton* btnConnect = addButton("btnccmailConnect", QStringLiteral("&Соединить"));
    QPushButton* btnDisconnect = addButton("btnccmailDisconnect", QStringLiteral("&Разъединить"));
    btnDisconnect->setEnabled(false);
    connect(btnConnect, &QPushButton::clicked, this, &Tfmmail::btnccmailConnectClick);
    connect(btnDisconnect, &QPushButton::clicked, this, &Tfmmail::btnccmailDisconnectClick);
    auto* connectButtons = new QHBoxLayout;
    connectButtons->addWidget(btnConnect);
    connectButtons->addWidget(btnDisconnect);
    connection->addRow(connectButtons);
    connection->addRow(addCheckBox("cbccmailReceipt", QStringLiteral("Уведомления")));
    connection->addRow(buildPriorityGroup());

    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(gbRecipients);
    left->addWidget(gbTransfer);
    columns->addLayout(left);
    columns->addWidget(gbConnection);
    return page;
}

// Radio buttons with the same parent exclude each other, so having rgPriority as their parent
// keeps at most one checked.
QWidget* Tfmmail::buildPriorityGroup() {
    auto* rgPriority = new QGroupBox(QStringLiteral("Приоритет"));
    rgPriority->setObjectName(QStringLiteral("rgPriority"));
    auto* items = new QVBoxLayout(rgPriority);
    const QString captions[] = {QStringLiteral("Низкий"), QStringLiteral("Средний"),
                                QStringLiteral("Высокий")};
    // The index is the number of the Priority value: settings() casts it back and setSettings()
    // picks the button by it, so the captions must stay in enum order.
    for (int index = 0; index < 3; ++index) {
        priority_[index] = new QRadioButton(captions[index], rgPriority);
        items->addWidget(priority_[index]);
    }
    return rgPriority;
}

QLineEdit* Tfmmail::addEdit(const char* name, bool masked) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimumWidth(160);
    // Masking affects the display alone; text() still returns what was typed, which settings()
    // relies on.
    if (masked)
        edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QCheckBox* Tfmmail::addCheckBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* Tfmmail::addButton(const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a QDialog are auto-default otherwise, and Enter in an edit field would click
    // one of them.
    button->setAutoDefault(false);
    button->setToolTip(hint);
    return button;
}

void Tfmmail::FormCreate() {
    QDir station(stationFolder());
    // mkpath also creates missing parents and succeeds when the folder exists, so repeating this
    // changes nothing.
    for (const char* folder : exchangeFolders)
        station.mkpath(QString::fromLatin1(folder));
    // The current directory belongs to the whole process: relative paths resolve in the station
    // folder from here on, even after the dialog is gone.
    QDir::setCurrent(station.path());
    setSettings(exchange::MailSettingsFile(settingsFile_, secrets_).read());
}

// Collects the values from the widgets at the moment of the call. An exception from the write
// passes through to done() or the destructor, which handle it differently.
void Tfmmail::FormClose() {
    exchange::MailSettingsFile(settingsFile_, secrets_).write(settings());
}

// QDialog sends accept, reject and the closing of its window through here, so each of these ways
// out saves the settings. A failed write shows its message and the dialog closes all the same.
void Tfmmail::done(int result) {
    try {
        FormClose();
    } catch (const std::exception& error) {
        messages_.error(QString::fromStdString(error.what()));
    }
    QDialog::done(result);
}

// QDialog answers Escape with reject; this handler accepts instead, giving the same result code as
// the close button. True marks the key as handled.
bool Tfmmail::FormKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape)
        return false;
    accept();
    return true;
}

exchange::MailSettings Tfmmail::settings() const {
    // Starting from hidden_, the copy kept by setSettings, preserves any members that have no
    // widget; an empty object would lose them at the next write.
    exchange::MailSettings values = hidden_;
    for (const TextField& field : textFields)
        values.*field.value = edit(QString::fromLatin1(field.edit))->text();
    for (const CheckField& field : checkFields)
        values.*field.value = checkBox(QString::fromLatin1(field.box))->isChecked();
    values.deLastSend = deLastSend_->date();
    for (int index = 0; index < 3; ++index)
        if (priority_[index]->isChecked())
            values.rgPriority = exchange::MailSettings::Priority(index);
    return values;
}

void Tfmmail::setSettings(const exchange::MailSettings& values) {
    hidden_ = values;
    for (const TextField& field : textFields)
        edit(QString::fromLatin1(field.edit))->setText(values.*field.value);
    for (const CheckField& field : checkFields)
        checkBox(QString::fromLatin1(field.box))->setChecked(values.*field.value);
    deLastSend_->setDate(values.deLastSend);
    // Checking one button unchecks the others. The value must be 0 to 2, the indexes of priority_.
    priority_[int(values.rgPriority)]->setChecked(true);
}

void Tfmmail::setStatusText(const QString& text) {
    statusPanel_->setText(text);
    // Drawn at once, since the event loop may not run during a mail call.
    statusPanel_->repaint();
}

QString Tfmmail::statusText() const {
    return statusPanel_->text();
}

void Tfmmail::setSendEnabled(bool enabled) {
    button(QStringLiteral("btnSendNow"))->setEnabled(enabled);
}

void Tfmmail::setReceiveEnabled(bool enabled) {
    button(QStringLiteral("btnRecNow"))->setEnabled(enabled);
}

// findChild searches all levels below the dialog, as it must: the edits sit in group boxes on tab
// pages. An unknown name gives null.
QLineEdit* Tfmmail::edit(const QString& objectName) const {
    return findChild<QLineEdit*>(objectName);
}

QCheckBox* Tfmmail::checkBox(const QString& objectName) const {
    return findChild<QCheckBox*>(objectName);
}

QPushButton* Tfmmail::button(const QString& objectName) const {
    return findChild<QPushButton*>(objectName);
}

QRadioButton* Tfmmail::priorityButton(exchange::MailSettings::Priority priority) const {
    return priority_[int(priority)];
}

// One of the two buttons is enabled afterwards and the other is not, so a second connect, or a
// disconnect without a connection, cannot be clicked.
void Tfmmail::setConnectButtons(const char* connect, const char* disconnect, bool connected) {
    button(QString::fromLatin1(connect))->setEnabled(!connected);
    button(QString::fromLatin1(disconnect))->setEnabled(connected);
}

void Tfmmail::btnConnectClick() {
    widgets::BusyCursor busy;
    // The options come from the widgets, so typed values can be tried before they are saved.
    smtp_.connect(settings().smtpOptions());
    setStatusText(smtp_.lastReply());
    // The buttons follow the state of the session, not the click: after a failed attempt Connect
    // stays enabled.
    setConnectButtons("btnConnect", "btnDisconnect", smtp_.connected());
    if (!smtp_.connected())
        messages_.error(connectionError);
}

void Tfmmail::btnDisconnectClick() {
    widgets::BusyCursor busy;
    smtp_.disconnect();
    setStatusText(smtp_.lastReply());
    setConnectButtons("btnConnect", "btnDisconnect", smtp_.connected());
}

void Tfmmail::btnDefaultClick() {
    // Starting from the current values keeps whatever restoreDefaults does not touch. The result
    // goes to the widgets and hidden_; the file changes when the dialog closes.
    exchange::MailSettings values = settings();
    values.restoreDefaults();
    setSettings(values);
}

void Tfmmail::btnccmailConnectClick() {
    widgets::BusyCursor busy;
    const exchange::MailSettings values = settings();
    const bool opened = ccMail_->open(values.edccpo, values.edccLoginName, values.edccpass);
    // Here the result of open decides the buttons, and a failure leaves Connect enabled for
    // another try.
    setConnectButtons("btnccmailConnect", "btnccmailDisconnect", opened);
    if (!opened)
        messages_.error(ccMailConnectionError);
}

void Tfmmail::btnccmailDisconnectClick() {
    widgets::BusyCursor busy;
    ccMail_->close();
    // The state is asked after closing, so Disconnect stays enabled if the session still reports
    // itself open.
    setConnectButtons("btnccmailConnect", "btnccmailDisconnect", ccMail_->isOpen());
}

} // namespace torvek::tools
