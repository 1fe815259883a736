/*
 * Computes the path afresh from the environment on each call, and neither checks that the folder
 * exists nor creates it.
 */
#include "platform/settings/UserConfigFolder.h"

#include <QDir>

namespace torvek::settings {

QString UserConfigFolder::path() {
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(base + QStringLiteral("/Torvek"));
}

} // namespace torvek::settings
