#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>

namespace report {

// Replaces fileName with bytes; throws ExportError naming the file and the reason.
void writeExportFile(const QString& fileName, const QByteArray& bytes);

// A file written under a temporary name beside its target and renamed over the target
// only when complete, so a writer that fails or is killed never leaves a broken file
// under the target's name nor destroys a good earlier one.
class StagedFile {
public:
    // Creates the temporary file; throws ExportError naming target when it cannot.
    explicit StagedFile(const QString& target);
    // Removes the temporary file unless it was committed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // The temporary file the writer fills.
    QString fileName() const { return m_temporary.fileName(); }
    // Puts the written file in the target's place; throws ExportError when it cannot.
    void commit();

private:
    QString m_target;
    QTemporaryFile m_temporary;
};

// A file written piece by piece that replaces fileName only when committed, so that an
// export streams page by page and a failed one leaves the old file as it was. Every
// failure throws ExportError naming the file and the reason.
class ExportStream {
public:
    explicit ExportStream(const QString& fileName);
    void write(const QByteArray& bytes);
    void commit();

private:
    [[noreturn]] void fail();

    QSaveFile m_file;
    QString m_fileName;
};

} // namespace report
