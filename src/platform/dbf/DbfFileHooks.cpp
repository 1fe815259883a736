/*
 * Supplies the file functions through which shapelib reaches the disk, backed by C stdio.
 * Constructing the object publishes the path for this thread; the open function uses it in place
 * of the name it is given, and wraps the stdio file with a failure flag. The other functions raise
 * that flag, and closing copies it to a thread-wide variable because the wrapper is deleted then.
 */
#include "DbfFileHooks.h"

#include <cstdio>
#include <cstring>

namespace torvek::dbf {

namespace {

struct OpenFile {
    std::FILE* file;
    // Never reset while the file is open, so one failure marks all later work on that file.
    bool failed = false;
};

// Borrowed, not copied: the path's byte array must outlive the DbfFileHooks object that set it.
thread_local const QByteArray* openingPath = nullptr;
thread_local QByteArray lastMessage;
thread_local bool closeFailed = false;

OpenFile* openFile(SAFile file) {
    return reinterpret_cast<OpenFile*>(file);
}

bool isTableName(const char* name) {
    const size_t length = std::strlen(name);
    return length >= 4 && QByteArray(name + length - 4).toLower() == ".dbf";
}

SAFile openHook(const char* name, const char* access) {
    // Names with another extension are reported as unopenable, which keeps shapelib away from a
    // .cpg file.
    if (!openingPath || !isTableName(name))
        return nullptr;
    std::FILE* file = std::fopen(openingPath->constData(), access);
    if (!file)
        return nullptr;
    return reinterpret_cast<SAFile>(new OpenFile{file});
}

SAOffset readHook(void* buffer, SAOffset size, SAOffset count, SAFile file) {
    OpenFile* open = openFile(file);
    const size_t read = std::fread(buffer, size, count, open->file);
    // A short read may simply be the end of the file, so only a stdio error counts. For a write,
    // any shortfall is a failure.
    if (read < count && std::ferror(open->file))
        open->failed = true;
    return read;
}

SAOffset writeHook(void* buffer, SAOffset size, SAOffset count, SAFile file) {
    OpenFile* open = openFile(file);
    const size_t written = std::fwrite(buffer, size, count, open->file);
    if (written < count)
        open->failed = true;
    return written;
}

SAOffset seekHook(SAFile file, SAOffset offset, int whence) {
    OpenFile* open = openFile(file);
    const int result = std::fseek(open->file, static_cast<long>(offset), whence);
    if (result != 0)
        open->failed = true;
    return static_cast<SAOffset>(result);
}

SAOffset tellHook(SAFile file) {
    return static_cast<SAOffset>(std::ftell(openFile(file)->file));
}

int flushHook(SAFile file) {
    OpenFile* open = openFile(file);
    const int result = std::fflush(open->file);
    if (result != 0)
        open->failed = true;
    return result;
}

int closeHook(SAFile file) {
    OpenFile* open = openFile(file);
    const int result = std::fclose(open->file);
    // Must be taken before the delete below, and the next close in the thread overwrites it.
    closeFailed = open->failed || result != 0;
    delete open;
    return result;
}

// Only a .cpg file beside the table is ever asked for; it is not ours to remove.
int removeHook(const char*) {
    return 0;
}

void errorHook(const char* message) {
    lastMessage = message;
}

} // namespace

DbfFileHooks::DbfFileHooks(const QByteArray& path) {
    // The defaults go in first so that hooks not replaced below are still filled.
    SASetupDefaultHooks(&hooks_);
    hooks_.FOpen = openHook;
    hooks_.FRead = readHook;
    hooks_.FWrite = writeHook;
    hooks_.FSeek = seekHook;
    hooks_.FTell = tellHook;
    hooks_.FFlush = flushHook;
    hooks_.FClose = closeHook;
    hooks_.Remove = removeHook;
    hooks_.Error = errorHook;
    openingPath = &path;
    lastMessage.clear();
}

DbfFileHooks::~DbfFileHooks() {
    // Later opens are refused. The functions for files already open rely on their OpenFile, not on
    // this path.
    openingPath = nullptr;
}

QByteArray DbfFileHooks::lastError() {
    return lastMessage;
}

bool DbfFileHooks::lastCloseFailed() {
    return closeFailed;
}

bool DbfFileHooks::failed(SAFile file) {
    return file && openFile(file)->failed;
}

} // namespace torvek::dbf
