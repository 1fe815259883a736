#pragma once

#include "exchange/settings/MailSettings.h"
#include "exchange/settings/MailStatusTexts.h"
#include "platform/mail/SmtpTransport.h"

#include <QDialog>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace torvek::data {
class Messages;
}
namespace torvek::exchange {
class CcMailSession;
}
namespace torvek::secret {
class SecretBox;
}
namespace torvek::settings {
class IniFile;
}
namespace torvek::widgets {
class DateEdit;
}

namespace torvek::tools {

// "Электронная почта": every mail setting of the workstation on two tabs,
// the SMTP test connection and the status line of the transfers. The same
// object serves the automatic exchange at start-up without being shown:
// creating it makes the exchange folders and reads the settings; closing it,
// and releasing it, writes them.
//
// "&Передать" and "П&ринять" only announce sendRequested() and
// receiveRequested(); the exchange connects them and disables the button
// (setSendEnabled, setReceiveEnabled) while its transfer runs.
class Tfmmail : public QDialog {
    Q_OBJECT

public:
    // The settings file is the workstation's one, already loaded, and
    // outlives the dialog; so do the key box and the message boxes.
    Tfmmail(settings::IniFile& settingsFile, secret::SecretBox& secrets, data::Messages& messages,
            QWidget* parent = nullptr);
    ~Tfmmail() override;

    // The settings as the fields now show them, and back into the fields.
    exchange::MailSettings settings() const;
    void setSettings(const exchange::MailSettings& values);

    // The status line and the transport events that write it; the events
    // let pending paint events run while a transport waits.
    void setStatusText(const QString& text);
    QString statusText() const;
    mail::TransferObserver& statusObserver() { return statusTexts_; }
    mail::SmtpTransport& smtp() { return smtp_; }

    void setSendEnabled(bool enabled);
    void setReceiveEnabled(bool enabled);
    // The cc:Mail tab's session; none by default.
    void setccMailSession(exchange::CcMailSession& session) { ccMail_ = &session; }

    // A hidden text control for reading body files.
    QPlainTextEdit* TmpMemo() const { return tmpMemo_; }

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* edit(const QString& objectName) const;
    QCheckBox* checkBox(const QString& objectName) const;
    QPushButton* button(const QString& objectName) const;
    QRadioButton* priorityButton(exchange::MailSettings::Priority priority) const;
    widgets::DateEdit* deLastSend() const { return deLastSend_; }
    QStatusBar* sbEmail() const { return sbEmail_; }

    void btnConnectClick();
    void btnDisconnectClick();
    void btnDefaultClick();
    void btnccmailConnectClick();
    void btnccmailDisconnectClick();

    // Every close writes the settings.
    void done(int result) override;

Q_SIGNALS:
    void sendRequested();
    void receiveRequested();

private:
    QWidget* buildEmailTab();
    QWidget* buildccMailTab();
    QWidget* buildPriorityGroup();
    QLineEdit* addEdit(const char* name, bool masked = false);
    QCheckBox* addCheckBox(const char* name, const QString& caption);
    QPushButton* addButton(const char* name, const QString& caption, const QString& hint = {});
    void FormCreate();
    void FormClose();
    bool FormKeyDown(QKeyEvent& event);
    void setConnectButtons(const char* connect, const char* disconnect, bool connected);

    settings::IniFile& settingsFile_;
    secret::SecretBox& secrets_;
    data::Messages& messages_;
    exchange::CcMailSession* ccMail_;
    exchange::MailSettings hidden_; // the settings without a field keep their values
    exchange::MailStatusTexts statusTexts_;
    mail::SmtpTransport smtp_;

    QTabWidget* tabs_ = nullptr;
    widgets::DateEdit* deLastSend_ = nullptr;
    QStatusBar* sbEmail_ = nullptr;
    QLabel* statusPanel_ = nullptr;
    QPlainTextEdit* tmpMemo_ = nullptr;
    QRadioButton* priority_[3] = {};
};

} // namespace torvek::tools
