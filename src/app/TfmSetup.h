#pragma once

#include "ConnectionState.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace torvek::data {
class TdmMain;
}

namespace torvek::widgets {
class DateEdit;
}

namespace torvek::app {

// "Настройки АРМа": the workstation's own settings, which are part of the
// session, and the organisation record of SERV_INFO that the printed
// documents use. OK connects again with the new values and re-opens every
// dataset; "&Тест" tries the typed login without changing the session.
class TfmSetup : public QDialog {
    Q_OBJECT

public:
    // How the "..." buttons ask for a path; the file dialogs unless a test
    // sets others. Each gets the current text and answers empty for Cancel.
    struct PathDialogs {
        std::function<QString(QWidget* parent, const QString& current)> databaseFile;
        std::function<QString(QWidget* parent, const QString& current)> directory;
    };

    TfmSetup(data::TdmMain& dm, ConnectionState connection, QWidget* parent = nullptr);

    void setPathDialogs(PathDialogs dialogs) { pathDialogs_ = std::move(dialogs); }

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* edit(const QString& objectName) const;
    widgets::DateEdit* deFromDate() const { return deFromDate_; }
    QPushButton* btnTest() const { return btnTest_; }
    QPushButton* btnOk() const { return btnOk_; }
    QPushButton* btnCancel() const { return btnCancel_; }

    void btnTestClick();
    void btnOkClick();
    void Button1Click();
    void Button2Click();

    // Every close passes here: the unbound edits go into the session.
    void done(int result) override;

private:
    QWidget* buildGeneralTab();
    QWidget* buildInventoryTab();
    QWidget* buildOrganisationGroup();
    QWidget* buildConnectionColumn();
    QLineEdit* sessionEdit(const char* name, bool masked = false);
    void FormCreate();
    void FormClose();
    bool postOrganisation();
    void reconnect();

    data::TdmMain& dm_;
    ConnectionState connection_;
    PathDialogs pathDialogs_;

    QTabWidget* tabs_ = nullptr;
    widgets::DateEdit* deFromDate_ = nullptr;
    QPushButton* btnTest_ = nullptr;
    QPushButton* btnOk_ = nullptr;
    QPushButton* btnCancel_ = nullptr;
};

} // namespace torvek::app
