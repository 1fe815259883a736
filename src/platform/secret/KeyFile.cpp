/*
 * Loads a key from disk, or makes a random one when the path has no file. readOrCreate starts
 * libsodium and tries read, which returns false for an absent file and throws on other failures.
 * create then publishes the new key under its final name, and turns back to read when another
 * process got there first.
 */
#include "platform/secret/KeyFile.h"

#include "platform/secret/Sodium.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sodium.h>

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace torvek::secret {

namespace {

// The header writes the size as a plain 32 without sodium.h; the build stops if secretbox expects
// another.
static_assert(sizeof(KeyFile::Key) == crypto_secretbox_KEYBYTES);

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

QString systemError() {
    return qt_error_string(errno);
}

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

bool readFully(int fd, unsigned char* out, size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, out, size);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file before `size` bytes arrived, which counts as failure too.
        if (got <= 0)
            return false;
        out += got;
        size -= size_t(got);
    }
    return true;
}

bool writeFully(int fd, const unsigned char* data, size_t size) {
    while (size > 0) {
        const ssize_t put = ::write(fd, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        size -= size_t(put);
    }
    return true;
}

// Creates the missing folders of the path, each readable by its owner only.
void makeFolders(const QString& folder) {
    QString partial;
    // "/a/b" splits into "", "a" and "b", so `partial` becomes "/", "/a/" and "/a/b/", and mkdir
    // is tried on the last two.
    for (const QString& part : QDir::cleanPath(folder).split(u'/')) {
        partial += part + u'/';
        if (part.isEmpty())
            continue;
        if (::mkdir(QFile::encodeName(partial).constData(), 0700) != 0 && errno != EEXIST)
            fail(QStringLiteral("Не удаётся создать папку ключа %1: %2")
                     .arg(partial, systemError()));
    }
}

} // namespace

void KeyFile::readOrCreate(const QString& path, Key& key) {
    Sodium::initialise();
    if (!read(path, key))
        create(path, key);
}

bool KeyFile::read(const QString& path, Key& key) {
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Just a missing file lets readOrCreate go on to make a key; one that is there but cannot
        // be opened throws.
        if (errno == ENOENT)
            return false;
        fail(QStringLiteral("Не удаётся прочитать файл ключа %1: %2").arg(path, systemError()));
    }
    struct stat info {};
    // The open descriptor is examined, not the path, so the checks concern the very file that is
    // read.
    if (::fstat(fd.get(), &info) != 0)
        fail(QStringLiteral("Не удаётся прочитать файл ключа %1: %2").arg(path, systemError()));
    // The mask keeps the group and other bits: 0640 leaves 040 and is refused, 0600 leaves 0.
    if ((info.st_mode & 077) != 0)
        fail(QStringLiteral("Файл ключа %1 доступен не только владельцу (права %2); ключ не "
                            "используется. Оставьте доступ только владельцу: chmod 600 %1")
                 .arg(path)
                 .arg(info.st_mode & 0777, 4, 8, QChar(u'0')));
    if (!S_ISREG(info.st_mode) || info.st_size != off_t(key.size()) ||
        !readFully(fd.get(), key.data(), key.size()))
        fail(QStringLiteral("Файл ключа %1 повреждён").arg(path));
    return true;
}

// The key is written to a private temporary file and linked into place, so a
// second program starting at the same moment reads either no key file or a
// complete one, and the first key made is the one both keep.
void KeyFile::create(const QString& path, Key& key) {
    const QString folder = QFileInfo(path).absolutePath();
    makeFolders(folder);
    // The temporary file shares the key's folder because a hard link cannot cross file systems.
    // mkstemp replaces the X's in this buffer, which later names the file to link and unlink.
    QByteArray temporary = QFile::encodeName(folder + QStringLiteral("/.secret-key-XXXXXX"));
    const Descriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0)
        fail(QStringLiteral("Не удаётся создать файл ключа %1: %2").arg(path, systemError()));
    randombytes_buf(key.data(), key.size());
    // fsync comes before the link, so the final name is not given to bytes that have yet to reach
    // the disk.
    const bool written = ::fchmod(fd.get(), 0600) == 0 &&
                         writeFully(fd.get(), key.data(), key.size()) && ::fsync(fd.get()) == 0;
    // Unlike rename, link fails with EEXIST instead of replacing a key already there.
    const int linked =
        written ? ::link(temporary.constData(), QFile::encodeName(path).constData()) : -1;
    // Saved because unlink may change errno.
    const int error = errno;
    ::unlink(temporary.constData());
    if (linked == 0)
        return;
    // This key was not published, so it is wiped before the other process's key is read into the
    // same array.
    sodium_memzero(key.data(), key.size());
    if (written && error == EEXIST && read(path, key))
        return;
    errno = error;
    fail(QStringLiteral("Не удаётся создать файл ключа %1: %2").arg(path, systemError()));
}

} // namespace torvek::secret
