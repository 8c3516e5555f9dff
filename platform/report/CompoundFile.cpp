/*
 * Wraps one stream in a Compound File Binary container of version 3 with 512-byte sectors. The
 * file is laid out as header, stream data, one directory sector, FAT sectors, then DIFAT sectors,
 * numbered from 0 just after the header. withSingleStream works out how many FAT and DIFAT sectors
 * it needs, chains the data sectors in the FAT, and writes a directory that holds the root and the
 * single stream.
 */
#include "CompoundFile.h"

#include <QtEndian>

#include <vector>

namespace report {

namespace {

constexpr int sectorSize = 512;
constexpr quint32 freeSector = 0xFFFFFFFF;
constexpr quint32 endOfChain = 0xFFFFFFFE;
constexpr quint32 fatSector = 0xFFFFFFFD;
constexpr quint32 difatSector = 0xFFFFFFFC;
constexpr quint32 noStream = 0xFFFFFFFF;
constexpr int idsPerSector = sectorSize / 4;
// The header itself lists the first 109 FAT sectors; each DIFAT sector lists 127 more and links to
// the next.
constexpr int difatInHeader = 109;

void put16(QByteArray& b, qsizetype at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, qsizetype at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

// Builds one 128-byte directory entry: the name in UTF-16 (up to 31 characters), its length in
// bytes including the terminator, the type, the colour, siblings set to none, the child, the start
// sector and the size.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
    QByteArray e(128, '\0');
    for (qsizetype i = 0; i < name.size() && i < 31; ++i)
        put16(e, i * 2, name.at(i).unicode());
    put16(e, 64, quint16((std::min<qsizetype>(name.size(), 31) + 1) * 2));
    e[66] = char(type);
    e[67] = 1; // black
    put32(e, 68, noStream);
    put32(e, 72, noStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

// A stream under 4096 bytes is padded to that size, which is the cutoff set in the header, so it
// lives in ordinary sectors and no mini stream or mini FAT is needed.
QByteArray CompoundFile::withSingleStream(const QString& streamName, QByteArray stream) {
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const quint32 streamSize = quint32(stream.size());
    const quint32 dataSectors = (streamSize + sectorSize - 1) / sectorSize;
    stream.append(QByteArray(qsizetype(dataSectors) * sectorSize - stream.size(), '\0'));

    // Sectors: stream data, one directory sector, FAT sectors, DIFAT sectors.
    quint32 fatCount = 1;
    quint32 difatCount = 0;
    // The FAT must also cover its own sectors and the DIFAT sectors, so the counts are raised
    // until they stop changing; for a 4096-byte stream, 8 data + 1 directory + 1 FAT = 10 sectors
    // needs 1 FAT sector, and the loop stops on its first pass.
    for (;;) {
        const quint32 total = dataSectors + 1 + fatCount + difatCount;
        const quint32 neededFat = (total + idsPerSector - 1) / idsPerSector;
        const quint32 neededDifat =
            neededFat > difatInHeader
                ? (neededFat - difatInHeader + idsPerSector - 2) / (idsPerSector - 1)
                : 0;
        if (neededFat == fatCount && neededDifat == difatCount)
            break;
        fatCount = neededFat;
        difatCount = neededDifat;
    }
    const quint32 directorySector = dataSectors;
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatCount;

    std::vector<quint32> fat(size_t(fatCount) * idsPerSector, freeSector);
    for (quint32 i = 0; i < dataSectors; ++i)
        fat[i] = i + 1 < dataSectors ? i + 1 : endOfChain;
    fat[directorySector] = endOfChain;
    for (quint32 i = 0; i < fatCount; ++i)
        fat[firstFat + i] = fatSector;
    for (quint32 i = 0; i < difatCount; ++i)
        fat[firstDifat + i] = difatSector;

    QByteArray header(sectorSize, '\0');
    const uchar signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    memcpy(header.data(), signature, sizeof signature);
    // Header fields in order: minor and major version, byte order mark, sector shift 9 (512
    // bytes), mini sector shift 6, FAT count, first directory sector, the 4096 mini stream cutoff,
    // an empty mini FAT, then the DIFAT start and count.
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);
    put16(header, 32, 6);
    put32(header, 44, fatCount);
    put32(header, 48, directorySector);
    put32(header, 56, 4096);
    put32(header, 60, endOfChain);
    put32(header, 64, 0);
    put32(header, 68, difatCount > 0 ? firstDifat : endOfChain);
    put32(header, 72, difatCount);
    for (int i = 0; i < difatInHeader; ++i)
        put32(header, 76 + i * 4, quint32(i) < fatCount ? firstFat + quint32(i) : freeSector);

    // The root (type 5) has entry 1, the stream (type 2), as its child; the stream starts at
    // sector 0 and its size includes the padding.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0) +
                           directoryEntry(streamName, 2, noStream, 0, streamSize);
    // The directory sector is filled out with empty entries whose sibling and child links are set
    // to none.
    while (directory.size() < sectorSize) {
        QByteArray empty(128, '\0');
        put32(empty, 68, noStream);
        put32(empty, 72, noStream);
        put32(empty, 76, noStream);
        directory += empty;
    }

    QByteArray fatBytes(qsizetype(fat.size()) * 4, '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatBytes, qsizetype(i) * 4, fat[i]);

    QByteArray difatBytes(qsizetype(difatCount) * sectorSize, '\0');
    for (quint32 d = 0; d < difatCount; ++d) {
        // Entries hold the FAT sector numbers that follow the 109 in the header, with any unused
        // slots marked free; the last slot of each DIFAT sector links to the next one or ends the
        // chain.
        for (int k = 0; k < idsPerSector - 1; ++k) {
            const quint32 index = difatInHeader + d * (idsPerSector - 1) + quint32(k);
            put32(difatBytes, d * sectorSize + k * 4,
                  index < fatCount ? firstFat + index : freeSector);
        }
        put32(difatBytes, d * sectorSize + (idsPerSector - 1) * 4,
              d + 1 < difatCount ? firstDifat + d + 1 : endOfChain);
    }
    return header + stream + directory + fatBytes + difatBytes;
}

} // namespace report
