/*
 * Settles on one ini file when constructed, then reads session values from its Main section. The
 * constructor only resolves the path, so load or loadExisting has to come before caption or
 * password is asked for.
 */
#include "WorkstationSettingsFile.h"

#include "platform/settings/ProtectedValue.h"
#include "platform/settings/SettingsLocation.h"
#include "platform/settings/StoredProperty.h"

#include <QCoreApplication>

#include <stdexcept>

namespace torvek::app {

namespace {

const QString mainSection = QStringLiteral("Main");

} // namespace

WorkstationSettingsFile::WorkstationSettingsFile(const QString& given)
    : ini_(settings::SettingsLocation::resolve(QCoreApplication::applicationFilePath(), given)) {}

bool WorkstationSettingsFile::load() {
    return ini_.load();
}

// The message is converted to local 8-bit bytes because standard exceptions carry plain char text.
// The exception copies it, so the temporary byte array may vanish afterwards.
void WorkstationSettingsFile::loadExisting(const QString& howToNameOne) {
    if (!load())
        throw std::invalid_argument(QStringLiteral("нет файла настроек %1; укажите %2")
                                        .arg(path(), howToNameOne)
                                        .toLocal8Bit()
                                        .constData());
}

QString WorkstationSettingsFile::caption(const char* label, const QString& fallback) const {
    return ini_.value(mainSection,
                      settings::StoredProperty::key(QString::fromLatin1(label), u"Caption"),
                      fallback);
}

// The key is spelled out whole here, whereas caption builds its key from a label and a property
// name.
QString WorkstationSettingsFile::password(secret::SecretBox& secrets, const QString& fallback) {
    return settings::ProtectedValue(secrets).readSecret(
        ini_, mainSection, QStringLiteral("laDBPassUser_Caption"), fallback);
}

} // namespace torvek::app
