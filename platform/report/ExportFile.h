#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace report {

// Replaces fileName with bytes; throws ExportError naming the file and the reason.
void writeExportFile(const QString& fileName, const QByteArray& bytes);
// Throws ExportError unless fileName can be created or replaced.
void checkWritable(const QString& fileName);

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
