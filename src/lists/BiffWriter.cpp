/*
 * Builds an .xls workbook in memory. addRow turns each row's cells into NUMBER or LABELSST records
 * appended to m_cells, and collects distinct texts in a shared string table. finish then assembles
 * the workbook globals (formats, the one sheet's entry, the shared strings) and the worksheet
 * (dimensions, window, the stored cells) into one stream, which compoundFileWithStream wraps as
 * the file. Every row must be added before finish; the row counter gives each row its index,
 * starting at 0 with whichever row comes first.
 */
#include "lists/BiffWriter.h"

#include "lists/CellText.h"
#include "lists/CompoundFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Record types.
constexpr quint16 kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D,
                  kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085,
                  kDimensions = 0x0200, kWindow2 = 0x023E, kNumber = 0x0203, kLabelSst = 0x00FD, kSst = 0x00FC,
                  kContinue = 0x003C;
// Largest data part of one record in bytes; sharedStrings splits the string table so that no SST
// or CONTINUE record grows past it.
constexpr int kMaxRecordData = 8224;
constexpr quint16 kCellXf = 15;  // the first cell format after the 15 style formats

// Appends little-endian values to `data`; each setter returns the builder so a record's fields can
// be written as one chain.
class Bytes {
public:
    QByteArray data;
    Bytes& u8(quint8 v) { data.append(char(v)); return *this; }
    Bytes& u16(quint16 v) { char b[2]; qToLittleEndian(v, b); data.append(b, 2); return *this; }
    Bytes& u32(quint32 v) { char b[4]; qToLittleEndian(v, b); data.append(b, 4); return *this; }
    // The double's native bytes are reversed on big-endian hosts, so the file holds it
    // little-endian like the integers.
    Bytes& f64(double v) { char b[8]; std::memcpy(b, &v, 8); if (QSysInfo::ByteOrder == QSysInfo::BigEndian) std::reverse(b, b + 8); data.append(b, 8); return *this; }
    Bytes& utf16(const QString& s) { for (QChar c : s) u16(c.unicode()); return *this; }
};

// Every record is its 2-byte type, the 2-byte length of its data, then the data; the length is cut
// to 16 bits, so callers keep data short (the string table by kMaxRecordData).
void record(QByteArray& out, quint16 type, const QByteArray& data)
{
    Bytes r;
    r.u16(type).u16(quint16(data.size()));
    out += r.data + data;
}

QByteArray bof(quint16 kind)
{
    Bytes b;
    b.u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0x00000041).u32(0x00000006);
    return b.data;
}

QByteArray font()
{
    const QString name = QStringLiteral("宋体");
    Bytes b;
    b.u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u8(0).u8(0).u8(134).u8(0);
    // Name length in characters, the same option byte 1 the shared strings use, then the name as
    // UTF-16 units.
    b.u8(quint8(name.size())).u8(1).utf16(name);
    return b.data;
}

// The style and cell formats differ only in the two fields chosen by `style`; finish writes
// fifteen style ones and then one cell one, which lands at index 15, the kCellXf every cell names.
QByteArray xf(bool style)
{
    Bytes b;
    b.u16(0).u16(0).u16(style ? 0xFFF5 : 0x0001).u8(0x20).u8(0).u8(0).u8(style ? 0 : 0xF8);
    b.u32(0).u32(0).u16(0x20C0);
    return b.data;
}

} // namespace

BiffWriter::BiffWriter(const QString& sheetName) : m_sheetName(sheetName) {}

bool BiffWriter::addRow(const QVariantList& cells, QString* error)
{
    // Indices run from 0, so rows 0 to 65535 fit the 16-bit row field of a cell record; a title
    // row counts as one of them.
    if (m_rows >= kMaxRows) {
        if (error)
            *error = QStringLiteral(".xls 文件最多只能保存 %1 行(含标题行)，请导出为 .xlsx 或 .txt 文件").arg(kMaxRows);
        return false;
    }
    // Columns 0 to 255 are the most a row may have.
    if (cells.size() > kMaxColumns) {
        if (error)
            *error = QStringLiteral(".xls 文件最多只能保存 %1 列").arg(kMaxColumns);
        return false;
    }
    for (int c = 0; c < cells.size(); ++c) {
        const QVariant& v = cells[c];
        // Null cells, and below empty texts, get no record and stay blank.
        if (v.isNull())
            continue;
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
        case QMetaType::Bool:
            addNumber(m_rows, c, v.toDouble());
            break;
        default: {
            // Every other type, dates included, is stored as the text CellText gives it.
            const QString text = CellText::ofValue(v);
            if (text.size() > kMaxTextLength) {
                if (error)
                    *error = QStringLiteral("第%1行第%2列的内容超过 .xls 单元格的 %3 个字符上限")
                                 .arg(m_rows + 1).arg(c + 1).arg(kMaxTextLength);
                return false;
            }
            if (!text.isEmpty())
                addText(m_rows, c, text);
        }
        }
    }
    // The widest row sets the column count written to DIMENSIONS.
    m_columns = std::max(m_columns, int(cells.size()));
    ++m_rows;
    return true;
}

void BiffWriter::addNumber(int row, int column, double value)
{
    Bytes b;
    b.u16(quint16(row)).u16(quint16(column)).u16(kCellXf).f64(value);
    record(m_cells, kNumber, b.data);
}

void BiffWriter::addText(int row, int column, const QString& text)
{
    // Texts live in the shared string table; the cell names its index.
    auto it = m_stringIndex.constFind(text);
    // A text seen before reuses its index: "a", "b", "a" store two strings with indices 0, 1, 0.
    if (it == m_stringIndex.cend()) {
        it = m_stringIndex.insert(text, quint32(m_strings.size()));
        m_strings << text;
    }
    // Counts every reference, repeats included (3 in the example above); the SST header needs both
    // this total and the distinct count.
    ++m_stringRefs;
    Bytes b;
    b.u16(quint16(row)).u16(quint16(column)).u16(kCellXf).u32(*it);
    record(m_cells, kLabelSst, b.data);
}

QByteArray BiffWriter::sharedStrings() const
{
    // What does not fit one record goes on in CONTINUE records. A string's header is never
    // split; a string's characters may be, and the continuation then starts with the
    // option byte again.
    QByteArray out;
    Bytes current;
    // The SST record opens with the total of references and the count of distinct strings.
    current.u32(m_stringRefs).u32(quint32(m_strings.size()));
    quint16 type = kSst;
    auto flush = [&] {
        record(out, type, current.data);
        current.data.clear();
        type = kContinue;
    };
    for (const QString& s : m_strings) {
        // A new string needs its 3-byte header plus at least one 2-byte character in the current
        // record, else it starts the next CONTINUE.
        if (current.data.size() + 3 + 2 > kMaxRecordData)
            flush();
        // Character count, then option byte 1: the characters follow as two-byte UTF-16 units.
        current.u16(quint16(s.size())).u8(1);
        qsizetype done = 0;
        while (done < s.size()) {
            // Room in whole characters. Example: a 10000-character string opening an empty
            // CONTINUE takes 3 header bytes, so 4110 characters fit and the record reaches 8223
            // bytes; room is then 0, so it is flushed, and each following record starts with the
            // option byte and takes up to 4111 characters (4111, then 1779).
            qsizetype room = (kMaxRecordData - current.data.size()) / 2;
            if (room == 0) {
                flush();
                current.u8(1);
                room = (kMaxRecordData - 1) / 2;
            }
            const qsizetype n = std::min(room, s.size() - done);
            current.utf16(s.mid(done, n));
            done += n;
        }
    }
    // Writes the last, possibly partial record; with no strings this is the SST header alone.
    flush();
    return out;
}

QByteArray BiffWriter::finish()
{
    QByteArray globals;
    record(globals, kBof, bof(0x0005));
    record(globals, kCodePage, Bytes().u16(1200).data);
    record(globals, kWindow1, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2000).u16(0x0038)
                                  .u16(0).u16(0).u16(1).u16(0x0258).data);
    for (int i = 0; i < 4; ++i)
        record(globals, kFont, font());
    for (int i = 0; i < 15; ++i)
        record(globals, kXf, xf(true));
    record(globals, kXf, xf(false));
    record(globals, kStyle, Bytes().u16(0x8000).u8(0).u8(0xFF).data);
    Bytes sheet;
    sheet.u32(0).u8(0).u8(0).u8(quint8(m_sheetName.size())).u8(1).utf16(m_sheetName);
    // Position of the BOUNDSHEET's first data field, past the 4-byte record header; the u32(0)
    // written there is a placeholder.
    const int boundSheetAt = int(globals.size()) + 4;
    record(globals, kBoundSheet, sheet.data);
    globals += sharedStrings();
    record(globals, kEof, {});
    // The worksheet follows the globals directly in the stream, so their final size, known only
    // after the string table, is the worksheet's offset.
    qToLittleEndian(quint32(globals.size()), globals.data() + boundSheetAt);

    QByteArray worksheet;
    record(worksheet, kBof, bof(0x0010));
    // Rows from 0 to m_rows and columns from 0 to m_columns, the counts gathered by addRow.
    record(worksheet, kDimensions, Bytes().u32(0).u32(quint32(m_rows)).u16(0)
                                       .u16(quint16(m_columns)).u16(0).data);
    record(worksheet, kWindow2, Bytes().u16(0x06B6).u16(0).u16(0).u32(64).u16(0).u16(0).u32(0).data);
    worksheet += m_cells;
    record(worksheet, kEof, {});
    // Globals and worksheet together form the single stream named Workbook.
    return compoundFileWithStream(QStringLiteral("Workbook"), globals + worksheet);
}
