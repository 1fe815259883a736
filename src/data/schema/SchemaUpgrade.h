#pragma once

#include "platform/fb/ConnectParams.h"

#include <QString>

#include <functional>

namespace torvek::fb {
class Attachment;
}

namespace torvek::data {

class DatabaseScripts;

// Brings a database of an earlier schema version to the program's: the
// steps of every newer version (upgrade/<version>/*.sql, in name order),
// then the triggers, procedures, rights and seed rows made again, then the
// new version recorded. Each part of a step (its statements up to a COMMIT)
// is done in one transaction together with its record in SCHEMA_STEPS, so a
// failed or stopped upgrade, run again, skips what is done and finishes.
class SchemaUpgrade {
public:
    struct Options {
        // The folder of the scripts; the program's own when empty.
        QString scripts;
        // What the upgrade does, a line at a time.
        std::function<void(const QString& line)> report;
    };
    struct Result {
        int from = 0;
        int to = 0;
    };

    // Throws fb::Error for a database that is not a workstation's, one newer
    // than the program, and any failure of a step (that step's part is
    // rolled back; the parts before it stay done).
    static Result run(const fb::ConnectParams& params, const Options& options);

    // The refusal of a database newer than the program.
    static QString newerText(int databaseVersion);

private:
    SchemaUpgrade(fb::Attachment& attachment, const DatabaseScripts& scripts,
                  const Options& options);
    void runStep(int version, const QString& path);
    void remake();
    void report(const QString& line) const;

    fb::Attachment& attachment_;
    const DatabaseScripts& scripts_;
    const Options& options_;
};

} // namespace torvek::data
