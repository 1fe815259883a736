/*
 * Starts the torvek program in a station's folder, feeds it the given input and returns its exit
 * code and output as text.
 */
#include "TorvekProcess.h"

#include <QProcess>

namespace torvek::test {

QString TorvekProcess::binary() {
    return qEnvironmentVariable("TORVEK_BINARY_DIR") + QStringLiteral("/bin/torvek");
}

TorvekProcess::Result TorvekProcess::run(const QString& folder, const QStringList& args,
                                         const QByteArray& input) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(binary(), args);
    process.write(input);
    // Without this a child that reads to the end of its input would keep waiting.
    process.closeWriteChannel();
    Result result;
    // A child still running after 120 s is killed, and the untouched result goes back: -1 with
    // both texts empty.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

} // namespace torvek::test
