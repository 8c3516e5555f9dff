#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// Replaces fileName with bytes; throws ExportError naming the file and the reason.
void writeExportFile(const QString& fileName, const QByteArray& bytes);
// Throws ExportError unless fileName can be created or replaced.
void checkWritable(const QString& fileName);

} // namespace report
