#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QIODevice;

namespace report {

// A file written under a temporary name beside fileName that takes the name only once every
// byte is on the disk: each write is checked, the data synced and the temporary file renamed
// over fileName in one step. A failed, abandoned or killed export leaves nothing under the
// name but the earlier file, and a failed or abandoned one no temporary file either. Every
// failure throws ExportError naming the file and the system's reason.
class ExportStream {
public:
    explicit ExportStream(const QString& fileName);
    ~ExportStream();
    ExportStream(const ExportStream&) = delete;
    ExportStream& operator=(const ExportStream&) = delete;

    void write(QByteArrayView bytes);
    // Puts the file in fileName's place.
    void commit();

    // The stream as an open device, for writers that take one and do not look at what their
    // writes return (QPdfWriter): a failed write is kept, and thrown by check() and commit().
    QIODevice* device();
    // Throws the first failure so far.
    void check() const;
    bool failed() const { return m_error != 0; }

    const QString& fileName() const { return m_fileName; }

private:
    class Device;

    bool append(const char* data, qsizetype size);
    bool flushBuffer();
    void remember(int error);
    void discard();

    QString m_fileName;
    QByteArray m_temporary; // encoded name beside the target
    QByteArray m_buffer;
    int m_fd = -1;
    int m_error = 0;
    bool m_committed = false;
    std::unique_ptr<Device> m_device;
};

// Replaces fileName with bytes through an ExportStream.
void writeExportFile(const QString& fileName, QByteArrayView bytes);

} // namespace report
