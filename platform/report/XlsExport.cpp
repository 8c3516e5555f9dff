/*
 * Writes pages as a BIFF8 workbook inside a compound file. XlsExport::write joins each page's
 * wrapped texts with wholeTexts, splits the page into reading-order lines, and feeds each line to
 * a SheetWriter as one row, with columns from a SheetColumns built over all pages. A sheet that
 * reaches maxRows rows is closed into its finished record stream and a new sheet starts. After the
 * last sheet closes, the globals stream is built with each sheet's byte offset and the sheets are
 * appended after it.
 */
#include "CompoundFile.h"
#include "Export.h"
#include "ExportFile.h"
#include "ReadingOrder.h"
#include "SheetColumns.h"

#include <QtEndian>

#include <algorithm>
#include <numeric>

namespace report {

namespace {

// BIFF8 record writer over a growing buffer.
class Biff {
public:
    QByteArray bytes;

    // Each record is a little-endian type, then the data's length in bytes, then the data; m_head
    // is scratch space reused for those four bytes.
    void record(quint16 type, const QByteArray& data) {
        u16(type, m_head);
        u16(quint16(data.size()), m_head);
        bytes += m_head;
        m_head.clear();
        bytes += data;
    }

    static void u8(quint8 v, QByteArray& b) { b += char(v); }
    static void u16(quint16 v, QByteArray& b) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    }
    static void u32(quint32 v, QByteArray& b) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    }
    static void f64(double v, QByteArray& b) {
        char c[8];
        qToLittleEndian(v, c);
        b.append(c, 8);
    }
    // Unicode string with a 1- or 2-byte length, stored as UTF-16.
    static void text(const QString& s, int lengthBytes, QByteArray& b) {
        // The length counts characters, not bytes, and the flag byte 1 marks them as two-byte
        // UTF-16; for example, "Arial" with lengthBytes 1 takes 1 + 1 + 10 bytes.
        if (lengthBytes == 1)
            u8(quint8(s.size()), b);
        else
            u16(quint16(s.size()), b);
        u8(1, b);
        for (const QChar c : s)
            u16(c.unicode(), b);
    }

private:
    QByteArray m_head;
};

constexpr quint16 BOF = 0x0809, EOF_ = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D, FONT = 0x0031,
                  XF = 0x00E0, STYLE = 0x0293, BOUNDSHEET = 0x0085, DIMENSIONS = 0x0200,
                  WINDOW2 = 0x023E, LABEL = 0x0204, NUMBER = 0x0203;
// Rows beyond maxRows go to a new sheet; cells in a column from maxColumns on are dropped.
constexpr int maxRows = 65536;
constexpr int maxColumns = 256;
// These are the indexes of the two cell XFs that globals writes after the fifteen style XFs.
constexpr quint16 textXf = 15;
constexpr quint16 amountXf = 16;

// kind is the only field that differs: 0x0005 for the globals and 0x0010 for a worksheet, as the
// calls below pass them.
QByteArray bof(quint16 kind) {
    QByteArray d;
    Biff::u16(0x0600, d);
    Biff::u16(kind, d);
    Biff::u16(0x0DBB, d);
    Biff::u16(0x07CC, d);
    Biff::u32(0, d);
    Biff::u32(0x06, d);
    return d;
}

QByteArray xf(quint16 font, quint16 format, bool style, quint8 used) {
    QByteArray d;
    Biff::u16(font, d);
    Biff::u16(format, d);
    Biff::u16(style ? 0xFFF5 : 0x0001, d);
    Biff::u8(0x20, d); // bottom aligned
    Biff::u8(0, d);
    Biff::u8(0, d);
    Biff::u8(used, d);
    Biff::u32(0, d);
    Biff::u32(0, d);
    Biff::u16(0x20C0, d);
    return d;
}

// One worksheet's records, gathered row by row; the sheet's head (which states its
// size) goes in front when it is closed.
class SheetWriter {
public:
    int rowCount() const { return m_rows; }

    // One cell per text, in the columns given; cells between them stay empty.
    void addRow(const QList<const PageItem*>& items, const QList<int>& columns) {
        // Cells go in the order of their columns.
        QList<qsizetype> order(items.size());
        std::iota(order.begin(), order.end(), qsizetype(0));
        std::sort(order.begin(), order.end(),
                  [&](qsizetype a, qsizetype b) { return columns.at(a) < columns.at(b); });
        int last = -1;
        for (const qsizetype i : std::as_const(order)) {
            const int c = columns.at(i);
            // Columns ascend here, so once one is past the limit, all the rest are too.
            if (c >= maxColumns)
                break;
            // last stays -1 for a row with no cells, which leaves m_columns unchanged, but the row
            // is still counted.
            last = c;
            const PageItem* item = items.at(i);
            QByteArray d;
            // m_rows is below maxRows here because write closes a full sheet first, so the row
            // index fits in 16 bits.
            Biff::u16(quint16(m_rows), d);
            Biff::u16(quint16(c), d);
            if (item->number) {
                Biff::u16(amountXf, d);
                Biff::f64(item->number->toString().toDouble(), d);
                m_cells.record(NUMBER, d);
            } else {
                Biff::u16(textXf, d);
                // Labels are cut to their first 255 characters.
                Biff::text(item->text.left(255), 2, d);
                m_cells.record(LABEL, d);
            }
        }
        m_columns = std::max(m_columns, last + 1);
        ++m_rows;
    }

    // The head states the final row and column counts, so it is built only now and the gathered
    // cells follow it. The cell buffer is emptied afterwards.
    QByteArray close() {
        Biff b;
        b.record(BOF, bof(0x0010));
        QByteArray dim;
        Biff::u32(0, dim);
        Biff::u32(quint32(m_rows), dim);
        Biff::u16(0, dim);
        Biff::u16(quint16(m_columns), dim);
        Biff::u16(0, dim);
        b.record(DIMENSIONS, dim);
        QByteArray window;
        Biff::u16(0x06B6, window);
        Biff::u16(0, window);
        Biff::u16(0, window);
        Biff::u32(0x40, window);
        Biff::u16(0, window);
        Biff::u16(0, window);
        Biff::u32(0, window);
        b.record(WINDOW2, window);
        b.bytes += m_cells.bytes;
        b.record(EOF_, {});
        m_cells.bytes.clear();
        return b.bytes;
    }

private:
    Biff m_cells;
    int m_rows = 0;
    int m_columns = 0;
};

// sheetOffsets holds each sheet's BOF position from the start of the workbook stream. Each offset
// takes a fixed four bytes, so the stream's size does not depend on the offsets' values.
QByteArray globals(const QList<quint32>& sheetOffsets) {
    Biff b;
    b.record(BOF, bof(0x0005));
    QByteArray codepage;
    Biff::u16(1200, codepage);
    b.record(CODEPAGE, codepage);
    QByteArray window;
    for (quint16 v : {0, 0, 0x3000, 0x2000, 0x0038, 0, 0, 1, 0x0258})
        Biff::u16(v, window);
    b.record(WINDOW1, window);
    for (int i = 0; i < 5; ++i) {
        QByteArray font;
        Biff::u16(200, font);
        Biff::u16(0, font);
        Biff::u16(0x7FFF, font);
        Biff::u16(400, font);
        Biff::u16(0, font);
        Biff::u8(0, font);
        Biff::u8(0, font);
        Biff::u8(0, font);
        Biff::u8(0, font);
        Biff::text(QStringLiteral("Arial"), 1, font);
        b.record(FONT, font);
    }
    // Fifteen style XFs come first, which puts textXf at index 15 and amountXf at 16.
    for (int i = 0; i < 15; ++i)
        b.record(XF, xf(0, 0, true, i == 0 ? 0x00 : 0xF4));
    b.record(XF, xf(0, 0, false, 0x00));
    b.record(XF, xf(0, 4, false, 0x04)); // "#,##0.00"
    QByteArray style;
    Biff::u16(0x8000, style);
    Biff::u8(0, style);
    Biff::u8(0xFF, style);
    b.record(STYLE, style);
    // Each sheet gets one BOUNDSHEET, named Hoja1, Hoja2 and so on, in stream order.
    for (qsizetype i = 0; i < sheetOffsets.size(); ++i) {
        QByteArray sheet;
        Biff::u32(sheetOffsets.at(i), sheet);
        Biff::u16(0, sheet);
        Biff::text(QStringLiteral("Hoja%1").arg(i + 1), 1, sheet);
        b.record(BOUNDSHEET, sheet);
    }
    b.record(EOF_, {});
    return b.bytes;
}

// The page with each wrapped text whole in the item of its first line: a cell has room for
// all of it, and a title read over two rows loses its last letters to the row below. The
// lines of a wrapped text follow each other in the page.
Page wholeTexts(const Page& page) {
    Page whole;
    for (const PageItem& item : page.items) {
        // A continuation is joined to the item before it only when that item has the same name.
        // For example, "Saldo" followed by "final" marked AfterSpace gives "Saldo final"; other
        // wrap kinds join without a space.
        if (item.continues != PageItem::Wrap::None && !whole.items.isEmpty() &&
            whole.items.last().name == item.name) {
            PageItem& first = whole.items.last();
            if (item.continues == PageItem::Wrap::AfterSpace)
                first.text += u' ';
            first.text += item.text;
            continue;
        }
        whole.items.append(item);
    }
    return whole;
}

} // namespace

void XlsExport::write(const PageList& pages, const QString& fileName) const {
    // Pages are read one at a time; only the finished sheets' records are held.
    QList<QByteArray> streams;
    SheetWriter sheet;
    // Columns are worked out once over all pages, so every sheet shares one column layout.
    const SheetColumns columns(pages.pages);
    for (const Page& printed : pages.pages) {
        const Page page = wholeTexts(printed);
        for (const ReadingOrder::Line& line : ReadingOrder::lines(page)) {
            // The check comes before adding, so a sheet holds at most maxRows rows and a new sheet
            // starts only when a row needs it.
            if (sheet.rowCount() == maxRows) {
                streams.append(sheet.close());
                sheet = SheetWriter();
            }
            sheet.addRow(line.items, columns.of(line.items));
        }
    }
    // The last sheet is always closed, so even an export with no lines has one sheet.
    streams.append(sheet.close());
    // A first pass with zero offsets gives the globals' size, which equals the final size. For
    // example, globals of 900 bytes and sheets of 5000 and 300 bytes give offsets 900 and 5900.
    QList<quint32> offsets(streams.size(), 0);
    const quint32 globalsSize = quint32(globals(offsets).size());
    quint32 at = globalsSize;
    for (qsizetype i = 0; i < streams.size(); ++i) {
        offsets[i] = at;
        at += quint32(streams.at(i).size());
    }
    QByteArray workbook = globals(offsets);
    for (QByteArray& s : streams) {
        workbook += s;
        // Each sheet's buffer is released once it has been copied into the workbook.
        s = QByteArray();
    }
    writeExportFile(fileName, CompoundFile::withSingleStream(QStringLiteral("Workbook"), workbook));
}

} // namespace report
