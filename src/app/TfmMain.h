#pragma once

#include "data/MainView.h"

#include <QDate>
#include <QMainWindow>

#include <functional>
#include <memory>

class QGroupBox;
class QLabel;
class QSplitter;
class QWidget;

namespace torvek::data {
class Messages;
class TdmMain;
} // namespace torvek::data

namespace torvek::secret {
class SecretBox;
}

namespace torvek::settings {
class IniFile;
}

namespace torvek::app {

class MainMenu;

// The storekeeper's desk. It holds the session state in its hidden labels,
// which the settings file stores, runs the start-up sequence when it is first
// shown and the exit sequence when it closes.
class TfmMain : public QMainWindow, public data::MainView {
    Q_OBJECT

public:
    enum class StartResult { Running, UpdaterStarted };

    TfmMain(data::TdmMain& dm, data::Messages& messages, const QString& iniPath,
            QWidget* parent = nullptr);
    ~TfmMain() override;

    // The start-up sequence; UpdaterStarted means the program must end now.
    StartResult FormShow();
    void OkToConnect();
    void ErrNoConnect();
    // Connects with the session's login and opens the session's data; false
    // after switching to the not-connected state and showing the error.
    bool ConnectDatabase();

    void setStatusText(int panel, const QString& text) override;
    QString statusText(int panel) const;
    QLabel* sessionLabel(const QString& name) const;
    MainMenu& menu() const { return *menu_; }
    bool isConnectedView() const;
    QString iniPath() const;

    // The automatic mail steps after a successful connection; they may raise
    // the update-arrived flag.
    void setAutomaticMail(std::function<void(bool& updateArrived)> mail) {
        mail_ = std::move(mail);
    }
    // The date the reporting-period reminder compares with.
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(const QString& iniPath);
    void buildSessionLabels();
    void buildPanes();
    void buildStatusBar();
    void restoreStoredProperties();
    void saveStoredProperties();
    void labelsToSession();
    void sessionToLabels();
    void setWorkingAreaVisible(bool visible);

    data::TdmMain& dm_;
    data::Messages& messages_;
    std::unique_ptr<settings::IniFile> ini_;
    std::unique_ptr<secret::SecretBox> secrets_;
    std::unique_ptr<MainMenu> menu_;
    std::function<void(bool&)> mail_;
    std::function<QDate()> today_;
    QWidget* labelHolder_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QSplitter* documents_ = nullptr;
    QGroupBox* gbSklad_ = nullptr;
    QGroupBox* gbRashod_ = nullptr;
    QGroupBox* gbOstat_ = nullptr;
    QGroupBox* gbPrihod_ = nullptr;
    QWidget* paUniversal_ = nullptr;
    QList<QLabel*> panels_;
    QString openDialogFileName_;
};

} // namespace torvek::app
