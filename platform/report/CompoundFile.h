#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// An OLE2 compound document (version 3, 512-byte sectors) holding one stream, as
// Excel 97 expects its "Workbook". Streams shorter than the 4096-byte mini-stream
// cutoff are padded so that no mini stream is needed.
class CompoundFile {
public:
    static QByteArray withSingleStream(const QString& streamName, QByteArray stream);
};

} // namespace report
