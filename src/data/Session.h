#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace torvek::data {

// The session state that nearly every window and report reads: the database
// login, the reporting period, the part, the own and central warehouse, the
// signatory and the folders. The main window keeps it in its hidden labels and
// the settings file; this process-wide copy is what the program reads and
// changes during the run.
struct Session {
    QString databaseName;
    QString user;
    QString password;
    QString role;
    QDate periodStart;
    QString ownWarehouse;
    QString oneAllSklad;
    QString centralWarehouse;
    int partCode = 0;
    QString userName;
    QString userPosition;
    QString tmpPath;
    QString kodArm;

    // The station's data folder (data/StationFolder): the exchange folders,
    // the updater and the default temporary folder are there.
    QString stationFolder;
    QString osUserName;

    // Process-wide switches.
    bool wholeAmountQuestion = true;
    bool testConnection = false;
    bool autoCommit = true;
    bool paneRefiltering = true;

    // The period is always one calendar month.
    QDate periodEnd() const;
    bool singleWarehouse() const { return oneAllSklad == QLatin1String("1"); }
    // The period's month lies before the month of `today`.
    bool periodBefore(const QDate& today) const;
    void resetSwitches();
    // Takes the login, period, part, warehouses, signatory and folders from
    // the stored labels (`text` gives a label's text by its name). A period
    // start or part code that does not read falls back to the first-run values
    // instead of stopping the start-up; a mid-month start is taken as its month.
    // A folder left unset (empty, or the label's own name) is the station's
    // default one.
    void readStoredLabels(const std::function<QString(const char* label)>& text);

    static Session& current();
};

} // namespace torvek::data
