#pragma once

#include <shapefil.h>

#include <QByteArray>

namespace torvek::dbf {

// File access for shapelib that opens exactly the path it is given (shapelib
// itself swaps the extension for ".dbf" or ".DBF" and would open another file
// than the one chosen), never writes a .cpg file beside it, and remembers a
// failed read or write of each open file so that the table can report it.
class DbfFileHooks {
public:
    // The hooks open `path` for any table name shapelib derives while the
    // object lives (one table is opened or created at a time in a thread).
    explicit DbfFileHooks(const QByteArray& path);
    ~DbfFileHooks();
    DbfFileHooks(const DbfFileHooks&) = delete;
    DbfFileHooks& operator=(const DbfFileHooks&) = delete;

    SAHooks* hooks() { return &hooks_; }
    // The last message shapelib reported in this thread since the hooks
    // were made.
    static QByteArray lastError();
    // True once a read, write, seek or flush of the table's file failed.
    static bool failed(SAFile file);
    // Whether the last file closed in this thread had failed in any of those
    // or in closing.
    static bool lastCloseFailed();

private:
    SAHooks hooks_;
};

} // namespace torvek::dbf
