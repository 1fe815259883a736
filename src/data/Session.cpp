/*
 * Fills and serves the process-wide session state. readStoredLabels pulls each stored text through
 * a callback and normalises the period, part and folders, so that afterwards the period methods
 * work from a first-of-month start. Callers of current() share one object.
 */
#include "Session.h"

#include "StationFolder.h"

namespace torvek::data {

namespace {

// A label the settings file does not fill shows its own name.
QString setting(const std::function<QString(const char*)>& text, const char* label) {
    const QString value = text(label);
    return value == QLatin1String(label) ? QString() : value.trimmed();
}

} // namespace

QDate Session::periodEnd() const {
    // daysInMonth() knows leap years: a start of 01.02.2024 gives 29.02.2024.
    return QDate(periodStart.year(), periodStart.month(), periodStart.daysInMonth());
}

bool Session::periodBefore(const QDate& today) const {
    // The day is ignored: a March period is not yet before 31 March, but it is before 1 April.
    return periodStart.year() < today.year() ||
           (periodStart.year() == today.year() && periodStart.month() < today.month());
}

void Session::resetSwitches() {
    wholeAmountQuestion = true;
    testConnection = false;
    autoCommit = true;
    paneRefiltering = true;
}

void Session::readStoredLabels(const std::function<QString(const char* label)>& text) {
    databaseName = text("laDatabaseName");
    user = text("laDBNameUser");
    password = text("laDBPassUser");
    role = text("laDBRole");
    const QDate start =
        QDate::fromString(text("laFromDate").trimmed(), QStringLiteral("dd.MM.yyyy"));
    // 15.03.2024 is stored as 01.03.2024, and unreadable text as 01.01.2000.
    periodStart = start.isValid() ? QDate(start.year(), start.month(), 1) : QDate(2000, 1, 1);
    bool partOk = false;
    const int part = text("laKod_Part").trimmed().toInt(&partOk);
    partCode = partOk ? part : 0;
    ownWarehouse = text("laSelSklad");
    oneAllSklad = text("laOneAllSklad");
    centralWarehouse = text("laCentralSklad");
    userName = text("laNameUser");
    userPosition = text("laDolgnostUser");
    stationFolder = StationFolder::resolve(setting(text, "laDataPath"));
    tmpPath = setting(text, "laTmpPath");
    // stationFolder must be resolved first, because the default temporary folder lies inside it.
    if (tmpPath.isEmpty())
        tmpPath = StationFolder(stationFolder).temporaryFolder();
    kodArm = text("laKodARM");
}

Session& Session::current() {
    static Session session;
    return session;
}

} // namespace torvek::data
