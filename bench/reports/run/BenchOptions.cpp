/*
 * Reads option and value pairs over the defaults and rejects whatever it does not know.
 */
#include "BenchOptions.h"

namespace torvek::bench {

bool BenchOptions::parse(const QStringList& arguments) {
    for (int index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        const bool hasValue = index + 1 < arguments.size();
        if (argument == QLatin1String("--rows") && hasValue)
            rows = arguments[++index].toInt();
        else if (argument == QLatin1String("--rounds") && hasValue)
            rounds = arguments[++index].toInt();
        else if (argument == QLatin1String("--keep") && hasValue)
            keep = arguments[++index];
        else
            return false;
    }
    // toInt() gives 0 for text that is no number, so "--rows abc" is refused here too.
    return rows > 0 && rounds > 0;
}

} // namespace torvek::bench
