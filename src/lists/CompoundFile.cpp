/*
 * Builds a compound document in 512-byte sectors that holds one stream. The layout is the header,
 * then the stream's sectors from sector 0, one directory sector, the FAT sectors and, for very
 * large streams, DIFAT sectors. The sector counts are settled first, because the FAT must also
 * list its own sectors and the DIFAT ones. The header, directory, FAT and DIFAT are then filled to
 * point at that layout and concatenated in sector order.
 */
#include "lists/CompoundFile.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifat = 109;
constexpr int kEntriesPerSector = kSector / 4;

void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// A 128-byte directory entry with no siblings on either side; the name is stored as UTF-16 and its
// length field counts bytes including a terminating null, so "Workbook" gives 18.
QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    for (int i = 0; i < name.size() && i < 31; ++i)
        put16(e, i * 2, name[i].unicode());
    put16(e, 64, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
    e[66] = char(type);
    e[67] = 1;  // black
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

QByteArray compoundFileWithStream(const QString& streamName, QByteArray stream)
{
    // Padding short streams to 4096 bytes keeps them at the header's mini-stream cut-off, so they
    // live in regular sectors.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    const quint32 streamSectors = quint32((stream.size() + kSector - 1) / kSector);
    // Rounds the stream up to whole sectors: 5000 bytes become 10 sectors, 5120 bytes.
    stream.append(QByteArray(int(streamSectors) * kSector - stream.size(), '\0'));

    // FAT and DIFAT sectors need FAT entries of their own: grow until it fits.
    quint32 fatSectors = 1, difatSectors = 0;
    // Each FAT sector maps 128 sectors; the header lists 109 FAT sectors and each DIFAT sector 127
    // more. Example: 20000 stream sectors first need 157 FAT sectors, past 109 so 1 DIFAT sector;
    // the total of 20159 then needs 158 FAT sectors, and the next round, at 20160, confirms 158
    // and 1.
    for (;;) {
        const quint32 total = streamSectors + 1 + fatSectors + difatSectors;
        const quint32 needFat = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        const quint32 needDifat = needFat > kHeaderDifat ? (needFat - kHeaderDifat + 126) / 127 : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 directorySector = streamSectors;
    const quint32 firstFat = directorySector + 1;
    const quint32 firstDifat = firstFat + fatSectors;
    const quint32 totalSectors = firstDifat + difatSectors;

    QByteArray header(kSector, '\0');
    const uchar signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(header.data(), signature, 8);
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);
    put16(header, 32, 6);
    put32(header, 44, fatSectors);
    put32(header, 48, directorySector);
    put32(header, 56, 4096);
    put32(header, 60, kEndOfChain);
    // Without DIFAT sectors the DIFAT chain start is end-of-chain; otherwise it is the first DIFAT
    // sector.
    put32(header, 68, difatSectors ? firstDifat : kEndOfChain);
    put32(header, 72, difatSectors);
    // The header holds the first 109 FAT sector numbers; unused slots stay free.
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, quint32(i) < fatSectors ? firstFat + quint32(i) : kFree);

    QByteArray directory;
    // The root has the stream entry (index 1) as its only child and no mini stream, since no
    // stream is below the cut-off.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    directory += directoryEntry(streamName, 2, kNoStream, 0, quint32(stream.size()));
    // Two empty entries fill the directory sector: four entries of 128 bytes are exactly 512.
    directory += directoryEntry(QString(), 0, kNoStream, 0, 0);
    directory += directoryEntry(QString(), 0, kNoStream, 0, 0);

    // Every FAT entry starts free (all bytes 0xFF); the stream's sectors then chain one to the
    // next, and the directory, FAT and DIFAT sectors are marked for what they are.
    QByteArray fat(int(fatSectors) * kSector, '\xFF');
    for (quint32 s = 0; s < streamSectors; ++s)
        put32(fat, int(s) * 4, s + 1 == streamSectors ? kEndOfChain : s + 1);
    put32(fat, int(directorySector) * 4, kEndOfChain);
    for (quint32 s = 0; s < fatSectors; ++s)
        put32(fat, int(firstFat + s) * 4, kFatSector);
    for (quint32 s = 0; s < difatSectors; ++s)
        put32(fat, int(firstDifat + s) * 4, kDifatSector);

    QByteArray difat(int(difatSectors) * kSector, '\xFF');
    // Each DIFAT sector carries FAT sector numbers from index 109 on, 127 per sector, and its last
    // slot links to the next DIFAT sector or ends the chain.
    for (quint32 d = 0; d < difatSectors; ++d) {
        for (int i = 0; i < 127; ++i) {
            const quint32 fatIndex = kHeaderDifat + d * 127 + quint32(i);
            if (fatIndex < fatSectors)
                put32(difat, int(d) * kSector + i * 4, firstFat + fatIndex);
        }
        put32(difat, int(d) * kSector + 127 * 4, d + 1 == difatSectors ? kEndOfChain : firstDifat + d + 1);
    }
    Q_UNUSED(totalSectors);
    return header + stream + directory + fat + difat;
}
