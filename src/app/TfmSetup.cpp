/*
 * Edits the workstation's settings on two tabs that hold two kinds of data. Session values sit in
 * plain line edits, which FormCreate() fills and FormClose() reads back through one table of
 * names; organisation and inventory fields are bound to a database record and saved by posting it.
 * The OK button posts the record, stores the session values, reconnects with them and closes. The
 * test button connects with the texts on screen instead. Both routes report the outcome through
 * connection_.
 */
#include "TfmSetup.h"

#include "MonthStartCalendar.h"
#include "TypingLimit.h"

#include "data/Session.h"
#include "data/TdmMain.h"
#include "platform/fb/ConnectParams.h"
#include "widgets/DateEdit.h"
#include "widgets/DbDateEdit.h"
#include "widgets/DbEdit.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/FileDialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace torvek::app {

namespace {

// The edits that hold session values rather than fields of the record.
struct SessionField {
    // Object name of the line edit, by which edit() finds it.
    const char* edit;
    // Pointer to the session's string, used as session.*value, so that one loop can copy all the
    // rows.
    QString data::Session::*value;
};
// Each name here must belong to an edit made by sessionEdit() on one of the tabs, because
// FormCreate() and FormClose() rely on finding it. A new session string needs both a row here and
// an edit.
const SessionField sessionFields[] = {
    {"edDBRole", &data::Session::role},
    {"edDBNameUser", &data::Session::user},
    {"edDBPassUser", &data::Session::password},
    {"edOneAllSklad", &data::Session::oneAllSklad},
    {"edDatabaseName", &data::Session::databaseName},
    {"edSelSklad", &data::Session::ownWarehouse},
    {"edNameUser", &data::Session::userName},
    {"edDolgnostUser", &data::Session::userPosition},
    {"edCentralSklad", &data::Session::centralWarehouse},
    {"edTmpPath", &data::Session::tmpPath},
};

// The organisation record's edits on the first tab; 0 types as much as the
// column holds.
struct OrganisationField {
    const char* caption;
    // Column of the record, from which fieldEditName() also makes the edit's object name.
    const char* field;
    int typingLimit;
};
// The form shows the rows in this order. The captions are converted as UTF-8 because they hold
// Cyrillic; the field names are plain ASCII.
const OrganisationField organisationFields[] = {
    {"Наим. орг.", "NAIM_ORG", 20},
    {"Вид деят. орг.", "VID_D", 20},
    {"Наим. подр.", "STR_PODR_NAIM_ORG", 20},
    {"Адрес подр.", "STR_PODR_ADDR", 20},
    {"Тел. подр.", "STR_PODR_PHONE", 10},
    {"Город подр.", "STR_PODR_CITY", 10},
    {"ИНН подр.", "STR_PODR_INN", 0},
    {"Вид деят. подр.", "STR_PODR_VID_D", 20},
    {"Р\\С", "RAS_CHET", 0},
    {"где", "BANK_RAS_CHET", 0},
    {"Руководитель ", "BOSS", 0},
    {"Гл. бухгалтер", "GL_BUH", 0},
};

// Label, column of the name and column of the position, which buildInventoryTab() reads as indexes
// 0, 1 and 2.
const char* const commissionMembers[][3] = {
    {"Председатель", "PREDSEDAT_KOM", "DOL_PRED"},
    {"Член № 1", "CHLEN1", "DOL1"},
    {"Член № 2", "CHLEN2", "DOL2"},
    {"Член № 3", "CHLEN3", "DOL3"},
    {"Член № 4", "CHLEN4", "DOL4"},
};

const QString databaseFilter = QStringLiteral("Файлы БД Firebird (*.fdb *.gdb)");

// NAIM_ORG gives dbeNAIM_ORG.
QString fieldEditName(const char* field) {
    return QStringLiteral("dbe") + QString::fromLatin1(field);
}

QGroupBox* group(const char* title, QLayout* layout) {
    auto* box = new QGroupBox(QString::fromUtf8(title));
    box->setLayout(layout);
    return box;
}

QPushButton* ellipsisButton(const char* name) {
    auto* button = new QPushButton(QStringLiteral("..."));
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    // The width follows the font: three dots plus 16 pixels.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    return button;
}

// Each function takes the current path and returns the chosen one. The button handlers treat an
// empty result as no choice.
TfmSetup::PathDialogs fileDialogs() {
    return {[](QWidget* parent, const QString& current) {
                return widgets::FileDialogs::openFile(parent, QStringLiteral("Открыть"), current,
                                                      databaseFilter);
            },
            [](QWidget* parent, const QString& current) {
                return widgets::FileDialogs::directory(
                    parent, QStringLiteral("Каталог для временных файлов"), current);
            }};
}

} // namespace

TfmSetup::TfmSetup(data::TdmMain& dm, ConnectionState connection, QWidget* parent)
    : QDialog(parent), dm_(dm), connection_(std::move(connection)), pathDialogs_(fileDialogs()) {
    setObjectName(QStringLiteral("fmSetup"));
    setWindowTitle(QStringLiteral("Настройки АРМа"));

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("pcSetup"));
    tabs_->addTab(buildGeneralTab(), QStringLiteral("Общие"));
    tabs_->addTab(buildInventoryTab(), QStringLiteral("Инвентаризация"));

    btnOk_ = new QPushButton(QStringLiteral("&Да"));
    btnOk_->setObjectName(QStringLiteral("btnOk"));
    btnCancel_ = new QPushButton(QStringLiteral("&Отмена"));
    btnCancel_->setObjectName(QStringLiteral("btnCancel"));
    // Otherwise QDialog would let Enter in an edit press one of its buttons. The test and ellipsis
    // buttons switch this off for the same reason.
    btnOk_->setAutoDefault(false);
    btnCancel_->setAutoDefault(false);
    connect(btnOk_, &QPushButton::clicked, this, &TfmSetup::btnOkClick);
    connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);

    // Must come after the layout calls: adding tabs_ to the layout makes it a child of the dialog,
    // and edit() searches only the dialog's children.
    FormCreate();
    // Fixed before the move, which needs the final size to centre the window.
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TfmSetup::buildGeneralTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsGeneral"));
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(buildOrganisationGroup(), 1);
    layout->addWidget(buildConnectionColumn(), 1);
    return page;
}

QWidget* TfmSetup::buildOrganisationGroup() {
    auto* form = new QFormLayout;
    for (const OrganisationField& entry : organisationFields) {
        auto* edit = new widgets::DbEdit;
        // STR_PODR_PHONE, with 10, gets a limit; STR_PODR_INN, with 0, gets none.
        if (entry.typingLimit > 0)
            new TypingLimit(entry.typingLimit, *edit);
        edit->setObjectName(fieldEditName(entry.field));
        edit->setDataSource(&dm_.dsServ_Info);
        edit->setFieldName(QString::fromLatin1(entry.field));
        // Wide enough for a whole organisation name, which is longer than one can type here.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        form->addRow(QString::fromUtf8(entry.caption), edit);
    }
    // These two are session values shown among the record's fields: FormCreate() fills them, and
    // postOrganisation() does not save them.
    form->addRow(QStringLiteral("Пользователь"), sessionEdit("edNameUser"));
    form->addRow(QStringLiteral("Долж."), sessionEdit("edDolgnostUser"));
    return group("Реквизиты организации", form);
}

QWidget* TfmSetup::buildConnectionColumn() {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* path = new QHBoxLayout;
    // The name alone ties the edit to its row in sessionFields; FormCreate() sets the text later.
    QLineEdit* databaseName = sessionEdit("edDatabaseName");
    databaseName->setMinimumWidth(databaseName->fontMetrics().averageCharWidth() * 36);
    path->addWidget(databaseName, 1);
    QPushButton* button1 = ellipsisButton("Button1");
    connect(button1, &QPushButton::clicked, this, &TfmSetup::Button1Click);
    path->addWidget(button1);
    btnTest_ = new QPushButton(QStringLiteral("&Тест"));
    btnTest_->setObjectName(QStringLiteral("btnTest"));
    btnTest_->setAutoDefault(false);
    connect(btnTest_, &QPushButton::clicked, this, &TfmSetup::btnTestClick);
    path->addWidget(btnTest_);
    layout->addWidget(group("Путь до базы данных", path));

    auto* warehouses = new QFormLayout;
    warehouses->addRow(QStringLiteral("Подотч."), sessionEdit("edSelSklad", true));
    warehouses->addRow(QStringLiteral("Центральн."), sessionEdit("edCentralSklad", true));
    auto* mode = new QHBoxLayout;
    mode->addWidget(sessionEdit("edOneAllSklad", true));
    auto* warehouseRow = new QHBoxLayout;
    warehouseRow->addWidget(group("Склады", warehouses), 3);
    warehouseRow->addWidget(group("Все склады / один", mode), 2, Qt::AlignTop);
    layout->addLayout(warehouseRow);

    // The period is a date, not a string, so it has no row in sessionFields; FormCreate() and
    // btnOkClick() copy it separately.
    deFromDate_ = new widgets::DateEdit;
    deFromDate_->setObjectName(QStringLiteral("deFromDate"));
    MonthStartCalendar::attach(*deFromDate_);
    auto* period = new QHBoxLayout;
    period->addWidget(deFromDate_);
    period->addStretch();
    layout->addWidget(group("Отчетный период", period));

    auto* login = new QFormLayout;
    login->addRow(QStringLiteral("Имя"), sessionEdit("edDBNameUser"));
    login->addRow(QStringLiteral("Пароль пользователя"), sessionEdit("edDBPassUser", true));
    login->addRow(QStringLiteral("Роль"), sessionEdit("edDBRole"));
    layout->addWidget(group("Пользователь", login));

    auto* tmp = new QHBoxLayout;
    tmp->addWidget(sessionEdit("edTmpPath"), 1);
    QPushButton* button2 = ellipsisButton("Button2");
    connect(button2, &QPushButton::clicked, this, &TfmSetup::Button2Click);
    tmp->addWidget(button2);
    layout->addWidget(group("Каталог для временных файлов", tmp));
    layout->addStretch();
    return column;
}

QWidget* TfmSetup::buildInventoryTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsInventory"));
    // Both helpers bind to the same data source as the organisation fields on the first tab, so
    // the single post in btnOkClick() covers both tabs.
    const auto dateEdit = [this](const char* field) {
        auto* edit = new widgets::DbDateEdit;
        edit->setObjectName(fieldEditName(field));
        edit->setDataSource(&dm_.dsServ_Info);
        edit->setFieldName(QString::fromLatin1(field));
        return edit;
    };
    const auto textEdit = [this](const char* field) {
        auto* edit = new widgets::DbEdit;
        edit->setObjectName(fieldEditName(field));
        edit->setDataSource(&dm_.dsServ_Info);
        edit->setFieldName(QString::fromLatin1(field));
        return edit;
    };

    auto* order = new QGridLayout;
    order->addWidget(new QLabel(QStringLiteral("Дата начала")), 0, 0);
    order->addWidget(dateEdit("DATA_BEG_INV"), 0, 1);
    order->addWidget(new QLabel(QStringLiteral("Дата окончан.")), 0, 2);
    order->addWidget(dateEdit("DATA_END_INV"), 0, 3);
    order->addWidget(new QLabel(QStringLiteral("Основание")), 1, 0);
    // Spans columns 1 to 3, so the text runs the full width under both dates.
    order->addWidget(textEdit("OSNOVAN"), 1, 1, 1, 3);
    order->addWidget(new QLabel(QStringLiteral("№ приказа")), 2, 0);
    order->addWidget(textEdit("NUM_PRIKAZ"), 2, 1);
    order->addWidget(new QLabel(QStringLiteral("Дата приказа")), 2, 2);
    order->addWidget(dateEdit("DATE_PRIKAZ"), 2, 3);
    order->setColumnStretch(1, 1);
    order->setColumnStretch(3, 1);

    auto* commission = new QGridLayout;
    int row = 0;
    // Each member takes one row of four cells, so the five entries fill rows 0 to 4.
    for (const auto& member : commissionMembers) {
        commission->addWidget(new QLabel(QString::fromUtf8(member[0])), row, 0);
        commission->addWidget(textEdit(member[1]), row, 1);
        commission->addWidget(new QLabel(QStringLiteral("должность")), row, 2);
        commission->addWidget(textEdit(member[2]), row, 3);
        ++row;
    }
    // Spare width is shared 3 to 2 between the name and the position.
    commission->setColumnStretch(1, 3);
    commission->setColumnStretch(3, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group("Приказ, сроки", order));
    layout->addWidget(group("Члены комисии", commission));
    layout->addStretch();
    return page;
}

// The new edit has no parent. The caller must put it in a layout of the dialog, or edit() will not
// find it.
QLineEdit* TfmSetup::sessionEdit(const char* name, bool masked) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (masked) {
        // Masking changes only the display; text() still returns what was typed, so masked edits
        // are copied like the others.
        edit->setEchoMode(QLineEdit::Password);
        // Qt takes this property as a character code, and 42 is the asterisk.
        edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    }
    return edit;
}

// Searches the whole tree of children, so it reaches the edits of either tab, and returns null for
// an unknown name.
QLineEdit* TfmSetup::edit(const QString& objectName) const {
    return findChild<QLineEdit*>(objectName);
}

void TfmSetup::FormCreate() {
    const data::Session& session = data::Session::current();
    for (const SessionField& entry : sessionFields) {
        QLineEdit* target = edit(QString::fromLatin1(entry.edit));
        target->setText(session.*entry.value);
        // A long path shows its beginning.
        target->setCursorPosition(0);
    }
    deFromDate_->setDate(session.periodStart);
}

// Reverses FormCreate() over the same table. The period is left out, because btnOkClick() must
// first check that the date is valid.
void TfmSetup::FormClose() {
    data::Session& session = data::Session::current();
    for (const SessionField& entry : sessionFields)
        session.*entry.value = edit(QString::fromLatin1(entry.edit))->text();
}

void TfmSetup::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TfmSetup::Button1Click() {
    const QString chosen =
        pathDialogs_.databaseFile(this, edit(QStringLiteral("edDatabaseName"))->text());
    // Qt's paths use forward slashes, so on Windows D:/base/main.fdb is shown as D:\base\main.fdb.
    // An empty choice keeps the old text.
    if (!chosen.isEmpty())
        edit(QStringLiteral("edDatabaseName"))->setText(QDir::toNativeSeparators(chosen));
}

void TfmSetup::Button2Click() {
    QString chosen = pathDialogs_.directory(this, edit(QStringLiteral("edTmpPath"))->text());
    if (chosen.isEmpty())
        return;
    chosen = QDir::toNativeSeparators(chosen);
    if (!chosen.endsWith(QDir::separator()))
        chosen += QDir::separator();
    // Changes only the edit; the session gets the path in FormClose().
    edit(QStringLiteral("edTmpPath"))->setText(chosen);
}

void TfmSetup::btnTestClick() {
    // Raised before Connect() so that it is already on when the connect event runs.
    data::Session::current().testConnection = true;
    // Filled from the edits, not from the session as in reconnect(), so that a login can be tried
    // before it is confirmed.
    fb::ConnectParams params;
    params.database = edit(QStringLiteral("edDatabaseName"))->text();
    params.user = edit(QStringLiteral("edDBNameUser"))->text();
    params.password = edit(QStringLiteral("edDBPassUser"))->text();
    params.role = edit(QStringLiteral("edDBRole"))->text();
    try {
        // The connect event announces the connection and opens the session's data.
        dm_.Connect(params);
    } catch (const std::exception& error) {
        // The test-connection mode stays on until a connection succeeds.
        dm_.Disconnect();
        widgets::DefaultErrorBox::show(error);
        // The return below keeps a failed test from going on to OkToConnect(), so a click reports
        // one outcome.
        connection_.ErrNoConnect();
        return;
    }
    connection_.OkToConnect();
}

bool TfmSetup::postOrganisation() {
    dataset::Dataset& record = dm_.quServ_Info;
    // With no pending change there is nothing to send, and the OK button may go on.
    if (!record.isEditing())
        return true;
    // Stays false when post() ends in an exception, just as when it returns false; btnOkClick()
    // stops in both cases.
    bool posted = false;
    widgets::DefaultErrorBox::run([&] { posted = record.post(); });
    return posted;
}

void TfmSetup::btnOkClick() {
    // A record the server refuses keeps the dialog open, with the session
    // as it was, so that the user can correct it or cancel.
    if (!postOrganisation())
        return;
    data::Session& session = data::Session::current();
    // A date edit left empty or half typed keeps the period it had.
    if (deFromDate_->date().isValid())
        session.periodStart = deFromDate_->date();
    // The session must be filled before reconnect(), which takes the database, login and role from
    // it. The accept() below passes through done() and copies the same texts once more.
    FormClose();
    reconnect();
    // The dialog closes even when the connection failed, since reconnect() has by then reported
    // that through ErrNoConnect().
    accept();
}

// Works from the session alone, so it must run after the edits and the period have been stored
// there.
void TfmSetup::reconnect() {
    const data::Session& session = data::Session::current();
    fb::ConnectParams params;
    params.database = session.databaseName;
    params.user = session.user;
    params.password = session.password;
    params.role = session.role;
    try {
        dm_.Connect(params);
        // Inside the same try as Connect(), so a database that connects but cannot open the
        // period's data is also disconnected and reported as not connected.
        dm_.SelectBases(session.periodStart, session.periodEnd());
    } catch (const std::exception& error) {
        // The reason goes to the log here, whereas btnTestClick() shows it in an error box.
        qWarning("Connection failed: %s", error.what());
        dm_.Disconnect();
        connection_.ErrNoConnect();
        return;
    }
    // Reached only when both the connection and the opening of the data went through.
    connection_.OkToConnect();
}

} // namespace torvek::app
