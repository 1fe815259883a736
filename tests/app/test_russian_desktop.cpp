// The workstation speaks Russian under any system locale (the suite runs
// under C.UTF-8): every window and dialog the main menu opens, the main
// window itself, Qt's own file, print and message dialogs, the context menu of
// an edit and the calendar, walked offscreen; no visible text may hold a
// Latin word but the names and codes the system itself prints. Window
// captions are the windows' own.
#include "StartupFixture.h"

#include "support/TestDatabase.h"

#include "app/CommandLine.h"
#include "app/MainMenu.h"
#include "app/RussianDesktop.h"
#include "app/ScrollingText.h"
#include "platform/os/OsUserName.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/FileDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

using namespace torvek;

namespace {

// Latin names the system's own texts carry: file formats and programs
// ("Файлы БД Interbase", "Файлы dBase", "-> html", "Сохранить в PDF"), the
// mail transports and their address ("e-mail", "E-Mail адрес: ", "Email"),
// the version panel (" Ver "), the database server and the licence of the
// About panel, the program's file name ("torvek"), the system it is packaged
// for ("Debian").
const QStringList ownNames{"Interbase", "dBase", "Paradox", "html", "PDF",    "Firebird",
                           "SMTP",      "POP3",  "e",       "E",    "mail",   "Mail",
                           "Email",     "Ver",   "GNU",     "GPL",  "torvek", "Debian"};

// Names from the data and the system: the logins of the session.
QStringList sessionNames() {
    return {os::OsUserName::current().trimmed(), QStringLiteral("SYSDBA")};
}

QStringList latinWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    static const QRegularExpression codes(QStringLiteral(
        // file patterns ("*.gdb"), folders of the disk ("/usr/share/torvek",
        // "~/.local/share/Torvek"), commands the release notes name
        // («torvek db upgrade», apt-get install)
        "\\*\\.[A-Za-z0-9]+|[~\\w.-]*/\\S*|«[^»]*»|apt-get install|"
        // keys named in hints and menus ("<Ctrl-DEL>", "(Ctrl+P)", "PgUp")
        "<[^<>]+>|\\((Ctrl|Alt|Shift|Pg|Home|End|Esc|Del|Ins)[^()]*\\)|"
        // the licence's code
        "GPL-[0-9.]+-or-later"));
    // A menu item's shortcut stands after a tab.
    const QString rest = text.section(QLatin1Char('\t'), 0, 0).remove(codes);
    static const QStringList names = ownNames + sessionNames();
    QStringList found;
    for (auto it = word.globalMatch(rest); it.hasNext();) {
        const QString latin = it.next().captured();
        if (!names.contains(latin))
            found << latin;
    }
    return found;
}

QString plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

void addActions(const QList<QAction*>& actions, QStringList& texts) {
    for (QAction* action : actions) {
        if (!action->isVisible())
            continue;
        texts << action->text() << action->toolTip();
        if (action->menu())
            addActions(action->menu()->actions(), texts);
    }
}

// Every text a user may read in the window: captions, labels, buttons and
// their hints, group and tab titles, menus, column titles, the fixed cells
// of a table widget, fixed list items; not what the database fills in.
QStringList visibleTexts(QWidget& window) {
    QStringList texts{window.windowTitle()};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        if (widget != &window && !widget->isVisibleTo(&window))
            continue;
        texts << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << plain(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // A key of the calculator ("C") is the key's own label.
            if (!(button->text().size() == 1 && button->text().front().isLetter() &&
                  button->text().front().unicode() < 128))
                texts << button->text();
        } else if (auto* box = qobject_cast<QGroupBox*>(widget))
            texts << box->title();
        else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            addActions(bar->actions(), texts);
        else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                texts << tabs->tabText(tab);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (!qobject_cast<widgets::DbLookupCombo*>(combo) && !combo->isEditable()) {
                for (int item = 0; item < combo->count(); ++item)
                    texts << combo->itemText(item);
            }
        } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
            if (header->model()) {
                for (int section = 0; section < header->count(); ++section)
                    texts << header->model()->headerData(section, header->orientation()).toString();
            }
        } else if (auto* scrolling = qobject_cast<app::ScrollingText*>(widget))
            texts << scrolling->text();
        else if (auto* notes = qobject_cast<QPlainTextEdit*>(widget))
            texts << notes->toPlainText();
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (table->item(row, column))
                        texts << table->item(row, column)->text();
        }
        addActions(widget->actions(), texts);
    }
    texts.removeAll(QString());
    return texts;
}

} // namespace

class TestRussianDesktop : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> demo_;
    std::unique_ptr<test::StartupFixture> fixture_;
    // Window → the Latin words found in it.
    QMap<QString, QStringList> found_;
    QStringList windows_;
    QStringList cutTitles_;

    app::TfmMain& window() { return fixture_->window(); }

    void walk(QWidget& shown, const QString& where) {
        const QString name = where + QStringLiteral(" [") +
                             QString::fromLatin1(shown.metaObject()->className()) +
                             QStringLiteral("]");
        windows_ << name;
        // For a look at every window: TORVEK_WALK_SHOTS gets a picture of each.
        const QString shots = qEnvironmentVariable("TORVEK_WALK_SHOTS");
        if (!shots.isEmpty())
            shown.grab().save(
                QDir(shots).filePath(QStringLiteral("%1-%2.png")
                                         .arg(windows_.size(), 2, 10, QLatin1Char('0'))
                                         .arg(shown.objectName())));
        // Every grid's columns show their whole titles at first.
        for (auto* grid : shown.findChildren<widgets::DbGrid*>()) {
            const QHeaderView* titles = grid->horizontalHeader();
            for (int column = 0; column < titles->count(); ++column) {
                if (!titles->isSectionHidden(column) &&
                    titles->sectionSize(column) < titles->sectionSizeHint(column))
                    cutTitles_
                        << name + QStringLiteral(": ") +
                               titles->model()->headerData(column, Qt::Horizontal).toString();
            }
        }
        for (const QString& text : visibleTexts(shown)) {
            const QStringList latin = latinWords(text);
            if (!latin.isEmpty())
                found_[name] << latin.join(u' ') + QStringLiteral(" (in «") + text.left(60) +
                                    QStringLiteral("…»)");
        }
    }

    // Runs the action; every modal window it opens, and every one those
    // open, is walked and then closed. `inside` acts in a window after its
    // walk (it may open one more) before the window is closed.
    void walkWhile(const QString& where, const std::function<void()>& action,
                   const std::function<void(QWidget&)>& inside = {}) {
        QSet<QWidget*> walked;
        QTimer poller;
        poller.setInterval(20);
        connect(&poller, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || walked.contains(modal))
                return;
            walked.insert(modal);
            walk(*modal, where);
            QPointer<QWidget> guarded(modal);
            // Later, from the window's own event loop, so that a window it
            // opens in turn is met by this timer too.
            QTimer::singleShot(0, this, [guarded, inside] {
                if (guarded && inside)
                    inside(*guarded);
                if (!guarded)
                    return;
                if (auto* dialog = qobject_cast<QDialog*>(guarded.data()))
                    dialog->reject();
                else
                    guarded->close();
            });
        });
        poller.start();
        action();
        QCoreApplication::processEvents();
        poller.stop();
    }

    // The first visible button, or else the first action, of this text.
    static void clickChild(QWidget& window, const QString& text) {
        for (auto* button : window.findChildren<QAbstractButton*>()) {
            if (button->text() == text && button->isVisible()) {
                button->click();
                return;
            }
        }
        for (auto* action : window.findChildren<QAction*>()) {
            if (action->text() == text) {
                action->trigger();
                return;
            }
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(app::RussianDesktop::install(*QCoreApplication::instance()));
        demo_ = std::make_unique<test::TestDatabase>(
            test::TestDatabase::Options{test::TestDatabase::Where::Embedded, true});
        fixture_ = std::make_unique<test::StartupFixture>();
        fixture_->deskSettings(demo_->path());
        QCOMPARE(window().FormShow(), app::TfmMain::StartResult::Running);
        window().show();
        QVERIFY(QTest::qWaitForWindowActive(&window()));
    }

    void init() {
        found_.clear();
        windows_.clear();
        cutTitles_.clear();
    }

    void cleanupTestCase() {
        fixture_.reset();
        demo_.reset();
    }

    void everyWindowOfTheMenuIsRussian() {
        walk(window(), QStringLiteral("main window"));
        QList<QAction*> items;
        std::function<void(const QList<QAction*>&, const QString&)> collect =
            [&](const QList<QAction*>& actions, const QString& path) {
                for (QAction* action : actions) {
                    if (action->isSeparator() || !action->isVisible())
                        continue;
                    const QString here = path + action->text();
                    if (action->menu())
                        collect(action->menu()->actions(), here + QLatin1Char('/'));
                    else if (action->isEnabled() && app::MainMenu::available(action) &&
                             here != QStringLiteral("&Ввод/&Выход"))
                        items << action;
                }
            };
        collect(window().menuBar()->actions(), QString());
        QVERIFY2(items.size() > 15, qPrintable(QString::number(items.size())));
        for (QAction* item : items) {
            const QString where = item->text();
            walkWhile(
                where, [item] { item->trigger(); },
                [](QWidget& shown) {
                    // The preview's print dialog and the settings' file dialog.
                    if (shown.objectName() == QLatin1String("fmSetup"))
                        clickChild(shown, QStringLiteral("..."));
                    else if (QString::fromLatin1(shown.metaObject()->className())
                                 .endsWith(QLatin1String("ReportPreview")))
                        clickChild(shown, QStringLiteral("Печать..."));
                });
            window().activateWindow();
        }
        QVERIFY2(windows_.size() > 25, qPrintable(windows_.join(u'\n')));
        QVERIFY2(windows_.filter(QStringLiteral("QFileDialog")).size() > 0,
                 qPrintable(windows_.join(u'\n')));
        QVERIFY2(windows_.filter(QStringLiteral("PrintDialog")).size() > 0,
                 qPrintable(windows_.join(u'\n')));
        QString report;
        for (auto it = found_.constBegin(); it != found_.constEnd(); ++it)
            report += it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(" | ")) +
                      QLatin1Char('\n');
        QVERIFY2(found_.isEmpty(), qPrintable(report));
        QVERIFY2(cutTitles_.isEmpty(), qPrintable(cutTitles_.join(u'\n')));
    }

    void qtsOwnBoxesAndMenusAreRussian() {
        // A message box with Qt's standard buttons.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Торвек"),
                        QStringLiteral("Удалить запись?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel |
                            QMessageBox::Save | QMessageBox::Close);
        box.show();
        walk(box, QStringLiteral("message box"));
        // The context menu of any edit field.
        QLineEdit edit;
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        addActions(menu->actions(), texts);
        for (const QString& text : texts)
            QVERIFY2(latinWords(text).isEmpty(), qPrintable(text));
        QVERIFY(texts.filter(QStringLiteral("Копировать")).size() > 0);
        QVERIFY2(found_.isEmpty(), qPrintable(found_.keys().join(u' ')));
    }

    // Qt adds an application display name that was set to every window's
    // caption (" — Торвек"): the program sets none, and names its windows itself.
    void captionsAreTheWindowsOwn() {
        app::CommandLine::nameProgram();
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(window().windowTitle(), QStringLiteral("Торвек"));
    }

    void calendarNamesMonthsAndDaysInRussian() {
        widgets::DateEdit edit;
        edit.setDate(QDate(2001, 3, 5));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.showCalendar();
        QTRY_VERIFY(edit.calendar()->isVisible());
        QCalendarWidget& calendar = *edit.calendar();
        QCOMPARE(calendar.locale().language(), QLocale::Russian);
        QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
        // The month's button and the weekday row.
        QStringList shown;
        for (auto* button : calendar.findChildren<QToolButton*>())
            shown << button->text();
        QVERIFY2(shown.contains(QStringLiteral("март")) || shown.contains(QStringLiteral("Март")),
                 qPrintable(shown.join(u' ')));
        auto* days = calendar.findChild<QAbstractItemView*>();
        QVERIFY(days);
        QStringList weekdays;
        for (int column = 0; column < days->model()->columnCount(); ++column)
            weekdays << days->model()->index(0, column).data().toString().toLower();
        weekdays.removeAll(QString());
        QCOMPARE(weekdays, (QStringList{"пн", "вт", "ср", "чт", "пт", "сб", "вс"}));
        keep(*edit.calendar()->window(), QStringLiteral("calendar-russian.png"));
    }

    // The workstation's file dialog over a folder with a database, a text
    // and a subfolder: its captions and its details columns (type, size,
    // date) in Russian.
    void fileDialogIsRussian() {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Архив")));
        for (const char* name : {"sklad.gdb", "notes.txt"}) {
            QFile file(QDir(folder.path()).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(3000, 'x'));
        }
        QStringList details;
        walkWhile(
            QStringLiteral("file dialog"),
            [&] {
                widgets::FileDialogs::openFile(nullptr, QStringLiteral("Открыть"), folder.path(),
                                               QStringLiteral("Все файлы (*);;Файлы БД "
                                                              "Interbase (*.gdb)"));
            },
            [&](QWidget& shown) {
                auto* view = shown.findChild<QTreeView*>(QStringLiteral("treeView"));
                QVERIFY(view);
                QAbstractItemModel& model = *view->model();
                QVERIFY(
                    QTest::qWaitFor([&] { return model.rowCount(view->rootIndex()) == 3; }, 5000));
                for (int row = 0; row < 3; ++row)
                    for (int column = 1; column < model.columnCount(view->rootIndex()); ++column)
                        details << model.index(row, column, view->rootIndex()).data().toString();
                keep(shown, QStringLiteral("file-dialog-russian.png"));
            });
        QVERIFY2(windows_.filter(QStringLiteral("QFileDialog")).size() == 1,
                 qPrintable(windows_.join(u' ')));
        for (const QString& detail : details)
            QVERIFY2(latinWords(detail).isEmpty(), qPrintable(details.join(u'|')));
        QVERIFY2(details.contains(QStringLiteral("Папка")), qPrintable(details.join(u'|')));
        QVERIFY2(details.contains(QStringLiteral("2,9 КБ")) ||
                     details.contains(QStringLiteral("2.9 КБ")),
                 qPrintable(details.join(u'|')));
        QVERIFY(details.filter(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} ")))
                    .size() == 3);
        QVERIFY2(found_.isEmpty(), qPrintable(found_.value(found_.firstKey()).join(u'|')));
    }

private:
    // For the documentation: TORVEK_SCREENSHOT_DIR gets the picture.
    static void keep(QWidget& widget, const QString& name) {
        const QString folder = qEnvironmentVariable("TORVEK_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            QVERIFY(widget.grab().save(QDir(folder).filePath(name)));
    }
};

QTEST_MAIN(TestRussianDesktop)
#include "test_russian_desktop.moc"
