/*
 * Writes an export under a random temporary name beside the target, buffering up to 64 KiB and
 * keeping the first system error rather than failing on the spot. write throws once an error is
 * kept; device() offers the stream to writers that ignore write results; commit flushes, syncs,
 * closes and renames over the target, then syncs the folder. Unless commit finished, the
 * destructor removes the temporary file.
 */
#include "ExportFile.h"

#include "Export.h"

#include "platform/os/SystemReason.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace report {

namespace {

constexpr qsizetype bufferSize = 64 * 1024;

ExportError cannotWrite(const QString& fileName, int error) {
    return ExportError(QStringLiteral("No se pudo escribir el archivo \"%1\": %2")
                           .arg(fileName, os::systemReason(error)));
}

// Six of the 62 characters are appended, as in "report.xls.a9Kq2Z"; the size less one leaves out
// the array's closing null.
QByteArray temporaryName(const QByteArray& target) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = target + '.';
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

// Syncs the folder, so that the rename itself survives a crash; not every file system
// allows it, and the file is complete either way.
void syncFolderOf(const QString& fileName) {
    const int fd = ::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

class ExportStream::Device : public QIODevice {
public:
    explicit Device(ExportStream& stream)
        : m_stream(stream) {
        // Unbuffered, so each write reaches append at once and a failure lands in the stream's
        // state.
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return m_stream.append(data, qsizetype(size)) ? size : -1;
    }

private:
    ExportStream& m_stream;
};

ExportStream::ExportStream(const QString& fileName)
    : m_fileName(fileName) {
    const QByteArray target = QFile::encodeName(fileName);
    struct stat existing {};
    const bool replaces = ::stat(target.constData(), &existing) == 0;
    // O_EXCL fails with EEXIST when the random name is taken, and the loop tries another; any
    // other error throws at once, and 100 taken names in a row throw EEXIST.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temporary = temporaryName(target);
        // 0666 less the umask, as any new file; a replaced file's own mode is set below.
        m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST)
            throw cannotWrite(fileName, errno);
    }
    if (m_fd < 0)
        throw cannotWrite(fileName, EEXIST);
    // Only a regular file's permission bits are carried over to the new file.
    if (replaces && S_ISREG(existing.st_mode))
        (void)::fchmod(m_fd, existing.st_mode & 07777);
    m_buffer.reserve(bufferSize);
}

ExportStream::~ExportStream() {
    if (!m_committed)
        discard();
}

void ExportStream::discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}

void ExportStream::remember(int error) {
    // Only the first error is kept; an error of 0 is stored as EIO so the stream still counts as
    // failed.
    if (m_error == 0)
        m_error = error ? error : EIO;
}

bool ExportStream::flushBuffer() {
    const char* data = m_buffer.constData();
    qsizetype left = m_buffer.size();
    while (left > 0 && m_error == 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno != EINTR)
                remember(errno);
            // EINTR repeats the same write; any other error ends the loop through m_error in its
            // condition.
            continue;
        }
        if (written == 0) {
            remember(ENOSPC);
            break;
        }
        data += written;
        left -= written;
    }
    m_buffer.clear();
    return m_error == 0;
}

bool ExportStream::append(const char* data, qsizetype size) {
    if (m_error != 0 || m_fd < 0)
        return false;
    if (m_buffer.size() + size > bufferSize && !flushBuffer())
        return false;
    // A write as large as the buffer is not copied: after pending bytes are flushed, the buffer
    // briefly views the caller's bytes, writes them, and is then replaced by a fresh reserved one.
    if (size >= bufferSize) {
        m_buffer = QByteArray::fromRawData(data, size);
        const bool done = flushBuffer();
        m_buffer = QByteArray();
        m_buffer.reserve(bufferSize);
        return done;
    }
    m_buffer.append(data, size);
    return true;
}

void ExportStream::write(QByteArrayView bytes) {
    if (!append(bytes.data(), bytes.size()))
        check();
}

QIODevice* ExportStream::device() {
    if (!m_device)
        m_device = std::make_unique<Device>(*this);
    return m_device.get();
}

void ExportStream::check() const {
    if (m_error != 0)
        throw cannotWrite(m_fileName, m_error);
}

void ExportStream::commit() {
    check();
    // A file system that cannot sync (EINVAL) has still been handed every byte.
    if (flushBuffer() && ::fsync(m_fd) != 0 && errno != EINVAL && errno != ENOTSUP)
        remember(errno);
    check();
    // m_fd is cleared before close, so a failed close is not followed by a second close in the
    // destructor, which still unlinks the temporary file.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        remember(errno);
    check();
    // rename(2) replaces the target in one step: readers see the old file or the new one.
    if (std::rename(m_temporary.constData(), QFile::encodeName(m_fileName).constData()) != 0) {
        remember(errno);
        check();
    }
    // With the name cleared and m_committed set, the destructor leaves the renamed file alone; the
    // folder sync comes last and cannot fail the commit.
    m_temporary.clear();
    m_committed = true;
    syncFolderOf(m_fileName);
}

void writeExportFile(const QString& fileName, QByteArrayView bytes) {
    ExportStream file(fileName);
    file.write(bytes);
    file.commit();
}

} // namespace report
