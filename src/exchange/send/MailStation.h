#pragma once

#include "exchange/settings/MailSettings.h"

#include <QDate>
#include <QString>

#include <functional>

namespace torvek::data {
class Messages;
class TdmMain;
} // namespace torvek::data

namespace torvek::mail {
class TransferObserver;
}

namespace torvek::exchange {

class WaitIndicator;

// What one send or receive works with: the mail settings (the last-send date
// changes here; the owner writes them back), the workstation's data module
// and boxes, the station's data folder with the exchange folders
// (data/StationFolder), and the hooks through which a desktop shows
// progress. Every hook may stay empty.
class MailStation {
public:
    MailStation(MailSettings& settings, data::TdmMain& dm, data::Messages& messages,
                QString stationFolder);

    MailSettings& settings;
    data::TdmMain& dm;
    data::Messages& messages;

    // The status line: transport events and the texts the exchange writes.
    mail::TransferObserver* observer;
    std::function<void(const QString& text)> statusLine;
    WaitIndicator* wait;
    std::function<void(bool busy)> busyCursor;
    std::function<void()> keepResponsive;
    // "&Передать" and "П&ринять" are disabled while their transfer runs.
    std::function<void(bool enabled)> sendEnabled;
    std::function<void(bool enabled)> receiveEnabled;
    std::function<QDate()> today;

    // The largest file accepted from a received archive.
    qint64 maxEntrySize = qint64(1) << 30;

    // Raised when a verified program update was unpacked into UpdExe.
    bool updateArrived = false;

    const QString& stationFolder() const { return stationFolder_; }
    // UpdDB, UpdProc or UpdExe, or another file, in the station folder.
    QString folder(const QString& name) const;
    // Where refused exchange mail is kept.
    QString rejectedFolder() const;
    // Creates the three exchange folders when they are missing.
    void createFolders() const;

    void status(const QString& text) const;
    void setBusy(bool busy) const;
    QDate currentDate() const;

private:
    QString stationFolder_;
};

} // namespace torvek::exchange
