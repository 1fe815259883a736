/*
 * Builds the main window and runs the user's session in it. The constructor only creates and wires
 * the widgets; FormShow() then loads the settings file into hidden labels, fills the Session from
 * them and connects to the database. Closing goes the other way, from the Session through the
 * labels to the file. Menus, popups, keys and the navigator share the same add, edit and delete
 * commands, which act on the grid held in current_, so a pane has to be selected through
 * SelectDS() before they do anything.
 */
#include "TfmMain.h"

#include "ConnectionState.h"
#include "DocumentListsMenu.h"
#include "DocumentMenu.h"
#include "ExportMenu.h"
#include "MailMenu.h"
#include "MainMenu.h"
#include "PeriodMenu.h"
#include "StatementMenu.h"
#include "TfmAbout.h"
#include "TfmCalc.h"
#include "TfmHistory.h"
#include "TfmSelCurrPart.h"
#include "TfmSelectDate.h"
#include "TfmSetup.h"
#include "VersionInfo.h"

#include "catalogues/TfmCorrKart_Post.h"
#include "catalogues/TfmKartCountry.h"
#include "catalogues/TfmKartMat.h"
#include "catalogues/TfmKartObjects.h"
#include "catalogues/TfmKartPost.h"
#include "data/Messages.h"
#include "data/Session.h"
#include "data/StationFolder.h"
#include "data/TdmMain.h"
#include "documents/entry/DocumentEntry.h"
#include "platform/dataset/DisabledControls.h"
#include "platform/fb/Error.h"
#include "platform/os/OsUserName.h"
#include "platform/secret/SecretBox.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/PropertyStore.h"
#include "platform/settings/ProtectedValue.h"
#include "platform/updater/ExternalUpdater.h"
#include "widgets/DbGrid.h"
#include "widgets/DefaultErrorBox.h"
#include "widgets/KeyPreview.h"
#include "widgets/ListKeys.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace torvek::app {

namespace {

const QString mainSection = QStringLiteral("Main");
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
const QString caption = QStringLiteral("Caption");

// The hidden labels that hold the session, with the text each has when the
// settings file does not say otherwise.
struct SessionLabel {
    // Serves both as the label's object name, by which sessionLabel() finds it, and as its name in
    // the settings file.
    const char* name;
    const char* defaultText;
};
// An entry added here is created, restored and saved by the loops over this table. A value that
// changes in the Session also needs a line in sessionToLabels(); laDataPath has none there.
const SessionLabel sessionLabels[] = {
    {"laDatabaseName", "laDatabaseName"},
    {"laDBNameUser", "laDBNameUser"},
    {"laDBPassUser", "laDBPassUser"},
    {"laDBRole", "laDBRole"},
    {"laFromDate", "01.01.2000"},
    {"laSelSklad", "laSelSklad"},
    {"laOneAllSklad", "laOneAllSklad"},
    {"laCentralSklad", "laCentralSklad"},
    {"laKod_Part", "0"},
    {"laNameUser", "laNameUser"},
    {"laDolgnostUser", "laDolgnostUser"},
    {"laTmpPath", "laTmpPath"},
    {"laKodARM", "laKodARM"},
    // The station's data folder; empty: the user's data folder.
    {"laDataPath", ""},
};

struct PanelSpec {
    int width;
    const char* initialText;
};
// The position in this table is the panel number that setStatusText() takes, from 0 to 5.
const PanelSpec statusPanels[] = {
    {100, "Польз.:"}, {200, "Всего складов:"}, {190, "Отчетный период:"}, {70, ""}, {200, ""},
    {50, ""}};

const char* connectionError =
    "Подключение к серверу закончилость неудачей. Проверьте имя и пароль пользователя в меню "
    "Справочники->настройки АРМа->пользователь";
const char* periodReminder = "Отчетный период меньше текущей даты. Помните, что необходимо "
                             "перейти на следующий отчетный период";
const char* exitQuestion = "Вы действительно желаете выйти из АРМа?";

// Shows a dialog modally. Its controls lose the focus before it is
// destroyed, so that none reacts to losing it while half destroyed.
void execModal(QDialog& dialog) {
    dialog.exec();
    if (QWidget* focused = dialog.focusWidget())
        focused->clearFocus();
}

// Writes the edges, not the size. QRect::right() is left + width - 1, so an 800 by 600 window at
// 100,50 becomes "100,50,899,649". restoreStoredProperties() builds the rectangle from the same
// two corners and gets 800 by 600 back.
QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

} // namespace

// today_ is a function and not a stored date, so ConnectDatabase() gets the day on which it runs,
// even if the window has been open since the day before.
TfmMain::TfmMain(data::TdmMain& dm, data::Messages& messages, const QString& iniPath,
                 QWidget* parent)
    : QMainWindow(parent), dm_(dm), messages_(messages),
      today_([] { return QDate::currentDate(); }) {
    setObjectName(QStringLiteral("fmMain"));
    setWindowTitle(VersionInfo::fileDescription());
    // Has to exist before the wiring steps below, which look up their actions in it.
    menu_ = std::make_unique<MainMenu>(menuBar());
    QAction* exit = menu_->action(QStringLiteral("&Ввод/&Выход"));
    MainMenu::markAvailable(exit);
    connect(exit, &QAction::triggered, this, &QWidget::close);
    buildSessionLabels();
    buildPanes();
    wireInputMenu();
    wireWindows();
    buildStatusBar();
    // The window sees the keys before its controls; the preview is the window's child.
    new widgets::KeyPreview(*this, [this](QKeyEvent& event) { return FormKeyDown(event); });
    // The panes stay hidden until OkToConnect() reports a working connection.
    setWorkingAreaVisible(false);
    resize(1024, 700);
    // The menu handlers above use ini_ only when a command is chosen, so it is enough to create it
    // here.
    FormCreate(iniPath);
    // Comes last, when the labels and panels that the data module can write to through this view
    // exist.
    dm_.setMainView(this);
}

TfmMain::~TfmMain() {
    // The data module outlives this window and must not keep a pointer to it.
    dm_.setMainView(nullptr);
}

void TfmMain::FormCreate(const QString& iniPath) {
    ini_ = std::make_unique<settings::IniFile>(iniPath);
}

// Creates the box on first use. FormShow() makes the same test, so whichever runs first creates
// the one box that both use.
secret::SecretBox& TfmMain::secretBox() {
    if (!secrets_)
        secrets_ = std::make_unique<secret::SecretBox>();
    return *secrets_;
}

QString TfmMain::iniPath() const {
    return ini_->path();
}

void TfmMain::buildSessionLabels() {
    // The labels are never shown; they are the session's stored form.
    labelHolder_ = new QWidget(this);
    labelHolder_->hide();
    for (const SessionLabel& entry : sessionLabels) {
        auto* label = new QLabel(QString::fromUtf8(entry.defaultText), labelHolder_);
        label->setObjectName(QString::fromLatin1(entry.name));
    }
}

// Creates the box, grid and popup of one pane and keeps them in panes_ under the number of the
// pane's enum value, where grid(), groupBox() and popupMenu() find them.
QGroupBox* TfmMain::buildPane(const MainPaneSpec& spec) {
    PaneWidgets& pane = panes_[static_cast<size_t>(spec.pane)];
    pane.box = new QGroupBox(QString::fromUtf8(spec.groupTitle));
    pane.box->setObjectName(QString::fromLatin1(spec.groupBox));
    auto* layout = new QVBoxLayout(pane.box);
    layout->setContentsMargins(2, 2, 2, 2);

    pane.grid = new widgets::DbGrid(pane.box);
    pane.grid->setObjectName(QString::fromLatin1(spec.grid));
    pane.grid->setColumns(spec.columns);
    // spec.source is a pointer to a member of TdmMain, so the pane table can name a data source
    // without having a data module. The grid receives the address of the member inside dm_.
    pane.grid->setDataSource(&(dm_.*spec.source));
    layout->addWidget(pane.grid);
    widgets::DbGrid* grid = pane.grid;
    // Entering a grid makes it the current one, which decides what the commands and the navigator
    // work on.
    connect(grid, &widgets::DbGrid::entered, this, [this, grid] { SelectDS(grid); });
    connect(grid, &widgets::DbGrid::titleClicked, this,
            [this, grid](const QString& field) { dbgrTitleBtnClick(*grid, field); });

    const QString object = QString::fromUtf8(spec.popupObject);
    // The popup's commands carry no pane of their own; like the window's keys, they act on
    // current_.
    pane.popup = new QMenu(this);
    pane.popup->setObjectName(QString::fromLatin1(spec.popupMenu));
    connect(pane.popup->addAction(QStringLiteral("&Добавить ") + object), &QAction::triggered, this,
            &TfmMain::AddClick);
    connect(pane.popup->addAction(QStringLiteral("&Редактировать ") + object), &QAction::triggered,
            this, &TfmMain::EditClick);
    connect(pane.popup->addAction(QStringLiteral("&Удалить ") + object), &QAction::triggered, this,
            &TfmMain::DelClick);
    pane.grid->setPopupMenu(pane.popup);
    return pane.box;
}

void TfmMain::buildPanes() {
    for (const MainPaneSpec& spec : mainPanes())
        buildPane(spec);
    gbSklad_ = groupBox(MainPane::Sklad);
    gbRashod_ = groupBox(MainPane::Rashod);
    gbPrihod_ = groupBox(MainPane::Prihod);

    // The order here is relied on elsewhere: gbRashod_ is entry 0 and gbPrihod_ entry 2 when the
    // heights are saved and restored. The middle pane takes the extra height through its stretch
    // factor.
    documents_ = new QSplitter(Qt::Vertical);
    documents_->addWidget(gbRashod_);
    documents_->addWidget(groupBox(MainPane::Ostatky));
    documents_->addWidget(gbPrihod_);
    documents_->setStretchFactor(1, 1);
    documents_->setChildrenCollapsible(false);
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->addWidget(gbSklad_);
    splitter_->addWidget(documents_);
    splitter_->setStretchFactor(1, 1);
    // The widths add up to 1024 and the heights below to 700, the size the constructor gives the
    // window. QSplitter treats them as proportions and fits them to the space it really has.
    splitter_->setSizes({265, 759});
    documents_->setSizes({137, 427, 136});

    buildNavigationPanel();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(splitter_, 1);
    layout->addWidget(paUniversal_);
    setCentralWidget(central);
    // The window starts with no current pane: the focus waits on the panes'
    // background until the user chooses a grid.
    central->setFocusPolicy(Qt::ClickFocus);
    central->setFocus();
}

void TfmMain::buildNavigationPanel() {
    paUniversal_ = new QWidget;
    paUniversal_->setObjectName(QStringLiteral("paUniversal"));
    dnaUniversal_ = new widgets::DbNavigator(paUniversal_);
    dnaUniversal_->setObjectName(QStringLiteral("dnaUniversal"));
    dnaUniversal_->setBeforeAction(
        [this](widgets::DbNavigator::Button button) { return dnaUniversalBeforeAction(button); });
    sbRefresh_ = new QToolButton(paUniversal_);
    sbRefresh_->setObjectName(QStringLiteral("sbRefresh"));
    sbRefresh_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    sbRefresh_->setToolTip(QStringLiteral("Обновить"));
    // A click leaves the focus in the grid, so the user can go on working there with the keyboard.
    sbRefresh_->setFocusPolicy(Qt::NoFocus);
    connect(sbRefresh_, &QToolButton::clicked, this, &TfmMain::sbRefreshClick);

    laCurrRashod_ = new QLabel(QStringLiteral("Расход по докум.:"), paUniversal_);
    laCurrRashod_->setObjectName(QStringLiteral("laCurrRashod"));
    laCurrPrihod_ = new QLabel(QStringLiteral("Приход по докум.:"), paUniversal_);
    laCurrPrihod_->setObjectName(QStringLiteral("laCurrPrihod"));
    // Long totals must not widen the window.
    for (QLabel* label : {laCurrRashod_, laCurrPrihod_})
        label->setMinimumWidth(1);

    auto* panel = new QHBoxLayout(paUniversal_);
    panel->setContentsMargins(4, 2, 4, 2);
    panel->addWidget(dnaUniversal_);
    panel->addSpacing(6);
    panel->addWidget(sbRefresh_);
    panel->addSpacing(24);
    panel->addWidget(laCurrRashod_, 1);
    panel->addSpacing(24);
    panel->addWidget(laCurrPrihod_, 1);
}

// Connects the three commands for each pane of the input menu. A path is put together from
// "&Ввод/", the pane's own menu name, a slash and the command's caption, and has to match the
// menu's captions exactly, ampersands included.
void TfmMain::wireInputMenu() {
    const struct {
        const char* caption;
        void (TfmMain::*command)();
    } commands[] = {{"&Добавить", &TfmMain::AddClick},
                    {"&Редактировать", &TfmMain::EditClick},
                    {"&Удалить", &TfmMain::DelClick}};
    for (const MainPaneSpec& spec : mainPanes())
        for (const auto& command : commands) {
            QAction* action =
                menu_->action(QStringLiteral("&Ввод/") + QString::fromUtf8(spec.inputMenu) + u'/' +
                              QString::fromUtf8(command.caption));
            MainMenu::markAvailable(action);
            // The pane and the command are captured by value, because the commands array ends with
            // this function while the handler stays with the action.
            connect(action, &QAction::triggered, this,
                    [this, pane = spec.pane, run = command.command] {
                        // The menu item names its pane, so that pane becomes current before the
                        // command looks at current_.
                        focusPane(pane);
                        (this->*run)();
                    });
        }
    QAction* calculator = menu_->action(QStringLiteral("С&ервис/&Калькулятор"));
    MainMenu::markAvailable(calculator);
    connect(calculator, &QAction::triggered, this, &TfmMain::ToolsCalcClick);
}

void TfmMain::wireWindows() {
    // Every window the menu opens is modal and goes when it closes.
    const auto opens = [this](const char* path, const std::function<void()>& run) {
        QAction* action = menu_->action(QString::fromUtf8(path));
        MainMenu::markAvailable(action);
        connect(action, &QAction::triggered, this, run);
    };
    opens("&Ввод/Сменить текущую часть", [this] {
        TfmSelCurrPart window(dm_, *this, this);
        execModal(window);
    });
    opens("&Справочники/&Материалы", [this] {
        catalogues::TfmKartMat window(dm_, *ini_, this);
        window.setBalanceFilterVisible(true);
        execModal(window);
    });
    opens("&Справочники/По&лучатели\\поставщики", [this] {
        catalogues::TfmKartPost window(dm_, *ini_, this);
        execModal(window);
    });
    opens("&Справочники/Объекты списания", [this] {
        catalogues::TfmKartObjects window(dm_, *ini_, this);
        execModal(window);
    });
    opens("&Справочники/Страны происхождения", [this] {
        catalogues::TfmKartCountry window(dm_, *ini_, this);
        execModal(window);
    });
    opens("С&ервис/&Настройки АРМа", [this] {
        // The settings dialog gets the two view switches as callbacks, so it can show or hide the
        // working area without knowing this class.
        TfmSetup window(dm_, ConnectionState{[this] { OkToConnect(); }, [this] { ErrNoConnect(); }},
                        this);
        execModal(window);
    });
    opens("А&дминистрирование/&Выбор отчетного периода", [this] {
        TfmSelectDate window(dm_, this);
        execModal(window);
    });
    new PeriodMenu(dm_, *menu_, this);
    opens("А&дминистрирование/О програ&мме", [this] {
        TfmAbout window(this);
        execModal(window);
    });
    opens("А&дминистрирование/История изменений", [this] {
        TfmHistory window(this);
        execModal(window);
    });
    // These helpers receive execModal so that their dialogs also give up the focus before they are
    // destroyed. They are called while the window is still being built: the panes exist, but the
    // status bar and ini_ do not yet.
    DocumentListsMenu::wire(*this, dm_, execModal);
    MailMenu::wire(*this, dm_, messages_, execModal);
    DocumentMenu::wire(*this, dm_, messages_, execModal);
    StatementMenu::wire(*this, dm_, messages_, execModal);
    ExportMenu::wire(*this, dm_, messages_, execModal);
}

widgets::DbGrid* TfmMain::grid(MainPane pane) const {
    return panes_[static_cast<size_t>(pane)].grid;
}

QGroupBox* TfmMain::groupBox(MainPane pane) const {
    return panes_[static_cast<size_t>(pane)].box;
}

QMenu* TfmMain::popupMenu(MainPane pane) const {
    return panes_[static_cast<size_t>(pane)].popup;
}

void TfmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbUchMat"));
    bar->setSizeGripEnabled(false);
    for (const PanelSpec& panel : statusPanels) {
        auto* label = new QLabel(QString::fromUtf8(panel.initialText));
        // The widths are the design's; a longer text in a wider font widens its panel.
        label->setMinimumWidth(panel.width);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        bar->addWidget(label);
        panels_ << label;
    }
}

// A panel number outside the list is ignored. The tooltip repeats the text for the case where the
// panel is too narrow to show it whole.
void TfmMain::setStatusText(int panel, const QString& text) {
    if (panel >= 0 && panel < panels_.size()) {
        panels_[panel]->setText(text);
        panels_[panel]->setToolTip(text);
    }
}

// The number has to be one of the panels of statusPanels, 0 to 5.
QString TfmMain::statusText(int panel) const {
    return panels_.value(panel)->text();
}

// Gives null for a name that is not in sessionLabels, so callers have to use the names of that
// table.
QLabel* TfmMain::sessionLabel(const QString& name) const {
    return labelHolder_->findChild<QLabel*>(name);
}

void TfmMain::setWorkingAreaVisible(bool visible) {
    splitter_->setVisible(visible);
    paUniversal_->setVisible(visible);
    statusBar()->setVisible(visible);
}

// isHidden() looks only at the bar's own state. isVisible() would also be false while the main
// window itself is not on the screen, and a connected desk would then count as unconnected.
bool TfmMain::isConnectedView() const {
    return !statusBar()->isHidden();
}

void TfmMain::OkToConnect() {
    menu_->setConnected(true);
    setWorkingAreaVisible(true);
    // Until a pane has been chosen the focus goes back to the background, so that no grid becomes
    // current just because the panes appeared.
    if (!current_)
        centralWidget()->setFocus();
}

void TfmMain::ErrNoConnect() {
    menu_->setConnected(false);
    setWorkingAreaVisible(false);
    messages_.error(QString::fromUtf8(connectionError));
}

// Brings the labels, pane sizes, grid layouts and window placement back from the settings file.
// The Session is not touched; labelsToSession() has to follow.
void TfmMain::restoreStoredProperties() {
    ini_->load();
    settings::PropertyStore store(*ini_, mainSection);
    // The box has to exist by now; FormShow() creates it just before this call.
    settings::ProtectedValue secrets(*secrets_);
    for (const SessionLabel& entry : sessionLabels) {
        const QString name = QString::fromLatin1(entry.name);
        const QString fallback = QString::fromUtf8(entry.defaultText);
        QString text;
        // Only the password goes through the protected storage; the other labels are read as plain
        // text. saveStoredProperties() makes the same distinction, and the two have to stay in
        // step.
        if (name == QStringLiteral("laDBPassUser")) {
            try {
                text = secrets.readSecret(*ini_, mainSection,
                                          settings::StoredProperty::key(name, caption), fallback);
            } catch (const std::runtime_error&) {
                // The connection then fails and says so; the user types the
                // password again in the settings dialog.
                text = fallback;
            }
        } else {
            text = store.read(name, caption, fallback);
        }
        sessionLabel(name)->setText(text);
    }
    // A negative stored size is raised to 0: -5 gives 0, while 265 stays 265.
    const auto size = [&](const char* name, const char* property, int designValue) {
        return std::max(0, store.readInt(QString::fromLatin1(name), QString::fromLatin1(property),
                                         designValue));
    };
    const int skladWidth = size("gbSklad", "Width", 265);
    const int rashodHeight = size("gbRashod", "Height", 137);
    const int prihodHeight = size("gbPrihod", "Height", 136);
    // The documents get what the warehouse pane leaves, but at least 100. In a window 1024 wide, a
    // stored 265 leaves 759; a stored 1000 would leave 24, so 100 is used.
    splitter_->setSizes({skladWidth, std::max(100, width() - skladWidth)});
    // The 300 for the middle pane is only a proportion; the splitter scales the three heights to
    // the space it has.
    documents_->setSizes({rashodHeight, 300, prihodHeight});
    openDialogFileName_ = store.read(u"OpenDialog1", u"FileName");
    for (const PaneWidgets& pane : panes_)
        pane.grid->restoreLayout(store);

    // An absent or empty value splits into a single part, so the test for four parts also covers a
    // settings file without a placement.
    const QStringList normPos = ini_->value(mainSection, QStringLiteral("NormPos")).split(u',');
    bool placed = false;
    if (normPos.size() == 4) {
        const QRect r(QPoint(normPos[0].toInt(), normPos[1].toInt()),
                      QPoint(normPos[2].toInt(), normPos[3].toInt()));
        // Rejects a rectangle too small to work in; a width of 200 fails and 201 passes. A part
        // that is not a number reads as 0, so four such parts make a 1 by 1 rectangle, and the
        // screen's free area is used.
        placed = r.width() > 200 && r.height() > 150;
        if (placed)
            setGeometry(r);
    }
    // Until the user has placed the desk it takes the whole screen.
    if (!placed && screen())
        setGeometry(screen()->availableGeometry());
    // 3 is the value saveStoredProperties() writes for a maximized window. The geometry is set
    // before this, so leaving the maximized state returns to it.
    if (!placed || ini_->intValue(mainSection, QStringLiteral("ShowCmd"), 1) == 3)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// The session asks for its values by label name through this reader, so the labels must already
// hold the restored texts.
void TfmMain::labelsToSession() {
    data::Session::current().readStoredLabels(
        [this](const char* name) { return sessionLabel(QString::fromLatin1(name))->text(); });
}

// Copies back the values that may have changed during the run, so that the next save stores the
// present ones. The date is written in the form of the label's default, 01.01.2000.
void TfmMain::sessionToLabels() {
    const data::Session& session = data::Session::current();
    const auto set = [this](const char* name, const QString& value) {
        sessionLabel(QString::fromLatin1(name))->setText(value);
    };
    set("laDatabaseName", session.databaseName);
    set("laDBNameUser", session.user);
    set("laDBPassUser", session.password);
    set("laDBRole", session.role);
    set("laFromDate", session.periodStart.toString(dateFormat));
    set("laKod_Part", QString::number(session.partCode));
    set("laSelSklad", session.ownWarehouse);
    set("laOneAllSklad", session.oneAllSklad);
    set("laCentralSklad", session.centralWarehouse);
    set("laNameUser", session.userName);
    set("laDolgnostUser", session.userPosition);
    set("laTmpPath", session.tmpPath);
    set("laKodARM", session.kodArm);
}

void TfmMain::saveStoredProperties() {
    settings::PropertyStore store(*ini_, mainSection);
    // Needs the secret box that FormShow() or secretBox() has created.
    settings::ProtectedValue secrets(*secrets_);
    for (const SessionLabel& entry : sessionLabels) {
        const QString name = QString::fromLatin1(entry.name);
        const QString text = sessionLabel(name)->text();
        if (name == QStringLiteral("laDBPassUser"))
            secrets.writeSecret(*ini_, mainSection, settings::StoredProperty::key(name, caption),
                                text);
        else
            store.write(name, caption, text);
    }
    const QList<int> across = splitter_->sizes();
    const QList<int> down = documents_->sizes();
    // Entry 0 across is gbSklad_; entries 0 and 2 down are gbRashod_ and gbPrihod_. The box's own
    // size stands in if the splitter has no such entry. The middle height is not stored.
    store.write(u"gbSklad", u"Width", QString::number(across.value(0, gbSklad_->width())));
    store.write(u"gbRashod", u"Height", QString::number(down.value(0, gbRashod_->height())));
    store.write(u"gbPrihod", u"Height", QString::number(down.value(2, gbPrihod_->height())));
    store.write(u"OpenDialog1", u"FileName", openDialogFileName_);
    for (const PaneWidgets& pane : panes_)
        pane.grid->saveLayout(store);

    // The window's placement, under the names the form storage has always used.
    ini_->setValue(mainSection, QStringLiteral("FormVersion"), QStringLiteral("0"));
    ini_->setValue(mainSection, QStringLiteral("Flags"), QStringLiteral("0"));
    ini_->setValue(mainSection, QStringLiteral("ShowCmd"),
                   isMaximized() ? QStringLiteral("3") : QStringLiteral("1"));
    ini_->setValue(mainSection, QStringLiteral("PixelsPerInch"), QString::number(logicalDpiY()));
    ini_->setValue(mainSection, QStringLiteral("MinMaxPos"), QStringLiteral("-1,-1,-1,-1"));
    // normalGeometry() is the placement outside the maximized state, so a window closed while
    // maximized still remembers its smaller size.
    ini_->setValue(mainSection, QStringLiteral("NormPos"), rectText(normalGeometry()));
    // An exception from here ends in closeEvent(), which reports it.
    ini_->save();
}

// Returns true only when the connection is made and the period's datasets have been selected. A
// database error becomes false; an exception of another type passes on to the caller.
bool TfmMain::ConnectDatabase() {
    data::Session& session = data::Session::current();
    try {
        fb::ConnectParams params;
        params.database = session.databaseName;
        params.user = session.user;
        params.password = session.password;
        params.role = session.role;
        dm_.Connect(params);
        // Only a reminder: the work goes on with the stored period.
        if (session.periodBefore(today_()))
            messages_.information(QString::fromUtf8(periodReminder));
        // Stays inside the try block so that a failure here ends the same way as a refused
        // connection.
        dm_.SelectBases(session.periodStart, session.periodEnd());
    } catch (const fb::Error& error) {
        // The detailed reason goes to the log, while ErrNoConnect() shows the user a general
        // message.
        qWarning("Connection failed: %s", error.what());
        // A connection whose datasets cannot be opened is no connection for the user.
        dm_.Disconnect();
        ErrNoConnect();
        return false;
    }
    return true;
}

// The steps depend on their order: the secret box is needed to read the password, the labels fill
// the session, and the session gives the station folder and the connection parameters.
TfmMain::StartResult TfmMain::FormShow() {
    data::Session& session = data::Session::current();
    session.resetSwitches();
    if (!secrets_)
        secrets_ = std::make_unique<secret::SecretBox>();
    restoreStoredProperties();
    labelsToSession();
    data::StationFolder(session.stationFolder).open(messages_);

    session.osUserName = os::OsUserName::current();
    setStatusText(UserPanel, QStringLiteral("Польз.:") + session.osUserName);
    setStatusText(VersionPanel, QStringLiteral(" Ver ") + VersionInfo::productVersion());
    setWindowTitle(VersionInfo::fileDescription());

    bool updateArrived = false;
    if (ConnectDatabase()) {
        OkToConnect();
        // mail_ may be unset, and it runs only after a successful connection. It reports through
        // updateArrived whether an update has come.
        if (mail_)
            mail_(updateArrived);
    }

    // The station folder is checked even when the connection failed, so a waiting update can be
    // installed without the server.
    if (updateArrived || updater::ExternalUpdater::pending(session.stationFolder)) {
        dm_.Disconnect();
        if (!updater::ExternalUpdater::start(session.stationFolder))
            messages_.error(QStringLiteral("Не удалось запустить программу обновления %1")
                                .arg(QString::fromLatin1(updater::ExternalUpdater::programName)));
        // The caller gets this result whether or not the program could be started; the database is
        // disconnected in both cases.
        return StartResult::UpdaterStarted;
    }
    return StartResult::Running;
}

void TfmMain::closeEvent(QCloseEvent* event) {
    if (!messages_.confirm(QString::fromUtf8(exitQuestion))) {
        event->ignore();
        return;
    }
    // Has to come before the save, which takes its texts from the labels and not from the Session.
    sessionToLabels();
    try {
        saveStoredProperties();
    } catch (const std::exception& error) {
        // A failed save is reported but does not keep the window open.
        messages_.error(QString::fromLocal8Bit(error.what()));
    }
    event->accept();
}

bool TfmMain::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(event);
}

// Activation also happens when the user returns from another program, and it can come before any
// connection is made, hence the test for an open dataset.
void TfmMain::FormActivate() {
    // Whatever a closed dialog changed, the panes show the selected
    // warehouse as the database has it now.
    if (dm_.connected() && dm_.quKart_Post.isOpen())
        widgets::DefaultErrorBox::run([this] { dm_.dsKart_PostDataChange(); });
}

// Returns true for a key that has been dealt with here. Search and unknown keys give false and are
// left to the control that has the focus.
bool TfmMain::FormKeyDown(QKeyEvent& event) {
    switch (widgets::ListKeys::commandOf(event)) {
    case widgets::ListKeys::Command::Add:
        AddClick();
        return true;
    case widgets::ListKeys::Command::Edit:
        EditClick();
        return true;
    case widgets::ListKeys::Command::Delete:
        DelClick();
        return true;
    case widgets::ListKeys::Command::Refresh:
        sbRefreshClick();
        return true;
    case widgets::ListKeys::Command::Close:
        // Goes through closeEvent(), so the key also brings up the exit question.
        close();
        return true;
    case widgets::ListKeys::Command::Search:
    case widgets::ListKeys::Command::None:
        break;
    }
    return false;
}

// Points the navigator at the same data as the commands. A null grid leaves both without a target.
void TfmMain::SelectDS(widgets::DbGrid* grid) {
    current_ = grid;
    dnaUniversal_->setDataSource(grid ? grid->dataSource() : nullptr);
}

void TfmMain::focusPane(MainPane pane) {
    widgets::DbGrid* target = grid(pane);
    target->setFocus(Qt::OtherFocusReason);
    // Without an active window the grid gets the focus only later.
    SelectDS(target);
}

// Finds the pane whose grid is current_. The result is null as long as no grid has been selected.
const MainPaneSpec* TfmMain::currentPane() const {
    for (const MainPaneSpec& spec : mainPanes())
        if (grid(spec.pane) == current_)
            return &spec;
    return nullptr;
}

dataset::Dataset* TfmMain::currentDataset() const {
    return current_ ? current_->dataset() : nullptr;
}

// The entry dialog opens only if the dataset really went into insert mode. When insert() refuses
// or throws, the flag stays false and nothing more happens. Without a current pane the command
// does nothing.
void TfmMain::AddClick() {
    dataset::Dataset* data = currentDataset();
    if (!data || !data->canInsert())
        return;
    bool inserting = false;
    widgets::DefaultErrorBox::run([&] { inserting = data->insert(); });
    if (inserting)
        showEntryDialog();
}

// Works like AddClick(), but puts the current record into edit mode.
void TfmMain::EditClick() {
    dataset::Dataset* data = currentDataset();
    if (!data || !data->canEdit())
        return;
    bool editing = false;
    widgets::DefaultErrorBox::run([&] { editing = data->edit(); });
    if (editing)
        showEntryDialog();
}

void TfmMain::DelClick() {
    dataset::Dataset* data = currentDataset();
    if (data && data->canDelete())
        widgets::DefaultErrorBox::run([&] { data->remove(); });
}

// Expects the current dataset to be in insert or edit mode already. AddClick() and EditClick()
// call it after finding a dataset through current_, so currentPane() has a pane to return.
void TfmMain::showEntryDialog() {
    // Taken before the dialog runs, so that the cleanup at the end applies to the same dataset
    // even if another pane has become current meanwhile.
    dataset::Dataset* data = currentDataset();
    switch (currentPane()->pane) {
    case MainPane::Sklad: {
        catalogues::TfmCorrKart_Post dialog(dm_, this);
        execModal(dialog);
        break;
    }
    case MainPane::Rashod:
        documents::showDocumentEntry(documents::DocumentKind::Rashod, dm_, *ini_, this);
        break;
    case MainPane::Ostatky:
        documents::showDocumentEntry(documents::DocumentKind::Ostatky, dm_, *ini_, this);
        break;
    case MainPane::Prihod:
        documents::showDocumentEntry(documents::DocumentKind::Prihod, dm_, *ini_, this);
        break;
    }
    // However the dialog went, the pane is not left half edited.
    if (data->isEditing())
        widgets::DefaultErrorBox::run([&] { data->cancel(); });
}

// Replaces the navigator's own insert, edit and delete with the window's commands, so that its
// buttons open the same entry dialogs as the menu. False stops the built-in action, which would
// otherwise run a second time; the other buttons keep theirs.
bool TfmMain::dnaUniversalBeforeAction(widgets::DbNavigator::Button button) {
    using Button = widgets::DbNavigator::Button;
    switch (button) {
    case Button::Insert:
        AddClick();
        return false;
    case Button::Edit:
        EditClick();
        return false;
    case Button::Delete:
        DelClick();
        return false;
    default:
        return true;
    }
}

void TfmMain::sbRefreshClick() {
    dataset::Dataset* data = currentDataset();
    if (!data)
        return;
    widgets::DefaultErrorBox::run([&] {
        // Keeps the bound controls still between close() and open(), so the grid does not show the
        // closed dataset. Its destructor releases them at the end of the block, even when open()
        // throws.
        const dataset::DisabledControls frozen(*data);
        data->close();
        data->open();
    });
}

// Sorts by the clicked column by giving its field name to the ORDER macro. It uses the grid that
// was clicked, which need not be the current one.
void TfmMain::dbgrTitleBtnClick(widgets::DbGrid& grid, const QString& fieldName) {
    if (dataset::Dataset* data = grid.dataset())
        widgets::DefaultErrorBox::run(
            [&] { dm_.SetMacro(QStringLiteral("ORDER"), fieldName, *data); });
}

void TfmMain::ToolsCalcClick() {
    TfmCalc calculator(this);
    execModal(calculator);
}

bool TfmMain::viewVisible() const {
    return isVisible();
}

// The labels may shrink below their text, so the tooltip carries the whole total.
void TfmMain::setTotalsText(TotalsLabel label, const QString& text) {
    QLabel* shown = label == TotalsLabel::laCurrPrihod ? laCurrPrihod_ : laCurrRashod_;
    shown->setText(text);
    shown->setToolTip(text);
}

// A hidden pane counts as width 0, which setWarehousePaneWidth() understands as hidden, so a width
// read here can be handed back there.
int TfmMain::warehousePaneWidth() const {
    if (gbSklad_->isHidden())
        return 0;
    return splitter_->sizes().value(0);
}

// A width of 0 or less hides the pane and leaves the sizes alone. Otherwise the documents get the
// rest, at least 100: in a splitter 1000 wide, 265 leaves 735, while 950 still gives them 100.
void TfmMain::setWarehousePaneWidth(int width) {
    gbSklad_->setVisible(width > 0);
    if (width > 0)
        splitter_->setSizes({width, std::max(100, splitter_->width() - width)});
}

// Handle 1 is the bar between the two panes; QSplitter keeps handle 0, at its left edge, hidden.
void TfmMain::setWarehouseSplitterVisible(bool visible) {
    splitter_->handle(1)->setVisible(visible);
}

} // namespace torvek::app
