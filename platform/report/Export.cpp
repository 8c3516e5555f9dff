/*
 * Writes a generated PageList as plain text, RTF or PDF, each through an ExportStream that
 * replaces the file only on commit. Text and RTF walk each page's lines from ReadingOrder: text
 * lays each line on a character grid at TextLayout's column starts, and RTF makes each line an
 * exact-height table row whose cells sit where the texts stand. PDF repaints the pages with
 * PagePainter onto a QPdfWriter.
 */
#include "Export.h"

#include "ExportFile.h"
#include "PagePainter.h"
#include "ReadingOrder.h"
#include "TextMeter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <cmath>

namespace report {

// ---- plain text ----

QString TextExport::pageText(const Page& page, const TextLayout& layout) {
    QString out;
    QStringList rows;
    int row = -1;
    double previousTop = 0;
    for (const ReadingOrder::Line& line : ReadingOrder::lines(page)) {
        // Each line goes as many rows below the previous one as its distance is
        // nearest to, and at least one.
        row =
            row < 0 ? 0 : row + std::max(1, int(std::lround((line.top - previousTop) / rowHeight)));
        previousTop = line.top;
        while (rows.size() <= row)
            rows.append(QString());
        QString& text = rows[row];
        for (const PageItem* item : line.items) {
            const int cursor = int(text.size());
            // An item starts at its column but never before the row's text plus one space: on a
            // row of 10 characters, a column at 8 puts the item at 11.
            const int start = std::max(layout.start(*item), cursor == 0 ? 0 : cursor + 1);
            text += QString(start - cursor, u' ') + item->text;
        }
    }
    for (const QString& row : rows) {
        QString trimmed = row;
        // Trailing spaces are cut row by row; rows no line reached stay as blank lines.
        while (trimmed.endsWith(u' '))
            trimmed.chop(1);
        out += trimmed + u'\n';
    }
    return out;
}

void TextExport::write(const PageList& pages, const QString& fileName) const {
    const TextLayout layout(pages.pages);
    ExportStream file(fileName);
    for (qsizetype p = 0; p < pages.pages.size(); ++p)
        file.write(
            ((p > 0 ? QStringLiteral("\f") : QString()) + pageText(pages.pages.at(p), layout))
                .toUtf8());
    file.commit();
}

// ---- rich text ----

namespace {

// 1440 twips per inch over 25.4 mm per inch, about 56.69 twips per millimetre.
constexpr double twipsPerMm = 1440.0 / 25.4;

int twips(double mm) {
    return int(std::lround(mm * twipsPerMm));
}

QByteArray rtfText(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else if (u <= 0xFF) {
            // The document's code page is 1252, which matches Latin-1 here.
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

struct RowCell {
    int right;            // twips from the paper's left edge
    const PageItem* item; // null: an empty cell
};

// Cells across the paper for the texts of one line: a left text's cell starts where its
// text starts, a right one's ends where its text ends, a centred one's is centred on its
// text's centre; the room between two texts is shared at its middle.
QList<RowCell> rowCells(const ReadingOrder::Line& line, double paperWidth) {
    QList<RowCell> cells;
    int lastRight = 0;
    const auto addCell = [&](double right, const PageItem* item) {
        // Edges are rounded to twips and kept at least one twip right of the previous one, so no
        // cell is empty or reversed; an empty filler cell narrower than two twips is dropped.
        const int edge = std::max(twips(right), lastRight + 1);
        if (!item && edge - lastRight < 2)
            return;
        cells.append(RowCell{edge, item});
        lastRight = edge;
    };
    const qsizetype n = line.items.size();
    for (qsizetype i = 0; i < n; ++i) {
        const PageItem* item = line.items.at(i);
        const double start = ReadingOrder::textStart(*item);
        const double end = start + TextMeter::width(item->text, item->font);
        // The gap to each neighbour is split at its middle: a previous text ending at 40 mm and
        // this one starting at 60 mm gives low 50; the first item reaches back to 0 and the last
        // to the paper's width.
        const double low =
            i == 0 ? 0
                   : (ReadingOrder::textStart(*line.items.at(i - 1)) +
                      TextMeter::width(line.items.at(i - 1)->text, line.items.at(i - 1)->font) +
                      start) /
                         2;
        const double high =
            i + 1 == n ? paperWidth : (end + ReadingOrder::textStart(*line.items.at(i + 1))) / 2;
        switch (item->align) {
        case Align::Left:
            addCell(std::max(low, start), nullptr);
            addCell(high, item);
            break;
        case Align::Right:
            // The cell ends at the item's right edge when that lies within the room, but never
            // before the text's measured end.
            addCell(std::max(end, std::min(high, item->rect.right())), item);
            addCell(high, nullptr);
            break;
        case Align::Center: {
            const double centre = (start + end) / 2;
            // Using the smaller room on either side keeps the cell centred on the text, but it is
            // never narrower than the text itself.
            const double half = std::max(std::min(centre - low, high - centre), (end - start) / 2);
            addCell(centre - half, nullptr);
            addCell(centre + half, item);
            addCell(high, nullptr);
            break;
        }
        }
    }
    return cells;
}

} // namespace

void RtfExport::write(const PageList& pages, const QString& fileName) const {
    ExportStream file(fileName);
    const QStringList families = pages.pages.fontFamilies();
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < families.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + rtfText(families.at(i)) + ";}";
    out += "}\n";
    const QSizeF paper = pages.paperSize;
    out += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh" +
           QByteArray::number(twips(paper.height())) + "\\margl0\\margr0\\margt0\\margb0";
    if (paper.width() > paper.height())
        out += "\\landscape";
    out += '\n';
    for (qsizetype p = 0; p < pages.pages.size(); ++p) {
        if (p > 0)
            out += "\\pard\\plain\\page\n";
        double bottom = 0;
        const Page page = pages.pages.at(p);
        for (const ReadingOrder::Line& line : ReadingOrder::lines(page)) {
            double height = 0;
            for (const PageItem* item : line.items)
                height = std::max(height, item->font.pointSize * 25.4 / 72.0 * 1.15);
            // The line is one table row of exact height, its texts at the row's foot: a
            // cell for each text where the page shows it, empty cells in between.
            out += "\\trowd\\trgaph0\\trleft0\\trrh-" +
                   QByteArray::number(twips(std::max(0.0, line.top - bottom) + height));
            QByteArray body;
            for (const RowCell& cell : rowCells(line, paper.width())) {
                out += "\\clvertalb\\cellx" + QByteArray::number(cell.right);
                body += "\\pard\\plain\\intbl";
                if (const PageItem* item = cell.item) {
                    body += item->align == Align::Left    ? "\\ql"
                            : item->align == Align::Right ? "\\qr"
                                                          : "\\qc";
                    // Font numbers are positions in the same families list the font table was
                    // written from; \fs counts half-points.
                    body += "{\\f" + QByteArray::number(families.indexOf(item->font.family)) +
                            "\\fs" +
                            QByteArray::number(int(std::lround(item->font.pointSize * 2))) +
                            (item->font.bold ? "\\b " : " ") + rtfText(item->text) + '}';
                }
                body += "\\cell";
            }
            out += body + "\\row\n";
            bottom = line.top + height;
        }
        // Each page is handed to the stream when done, so the whole document is not held in
        // memory.
        file.write(out);
        out.clear();
    }
    out += "}\n";
    file.write(out);
    file.commit();
}

// ---- PDF ----

void writePdf(const PageList& pages, const QString& fileName, int first, int last, int copies) {
    ExportStream file(fileName);
    QPdfWriter writer(file.device());
    const QSizeF paper = pages.paperSize;
    const bool landscape = paper.width() > paper.height();
    writer.setPageLayout(QPageLayout(
        QPageSize(landscape ? paper.transposed() : paper, QPageSize::Millimeter),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // At 1200 dots per inch, pixelsPerMm comes to about 47.24.
    writer.setResolution(1200);
    writer.setTitle(pages.title);
    writer.setCreator(QStringLiteral("Marvesta"));
    QPainter painter;
    // A write failure the stream already holds is thrown in preference to the general message.
    if (!painter.begin(&writer)) {
        file.check();
        throw ExportError(QStringLiteral("No se pudo escribir el archivo \"%1\".").arg(fileName));
    }
    const double pixelsPerMm = writer.resolution() / 25.4;
    bool firstSheet = true;
    // The writer does not look at what its writes return: the stream keeps the first
    // failure, and the pages stop there.
    for (int copy = 0; copy < std::max(1, copies) && !file.failed(); ++copy) {
        // Page numbers are 1-based, so page n is pages.at(n - 1); copies below 1 still give one
        // copy.
        for (int number = first; number <= last && !file.failed(); ++number) {
            if (!firstSheet)
                writer.newPage();
            firstSheet = false;
            PagePainter::paint(painter, pages.pages.at(number - 1), pixelsPerMm);
        }
    }
    painter.end();
    file.commit();
}

void PdfExport::write(const PageList& pages, const QString& fileName) const {
    writePdf(pages, fileName, 1, int(pages.pages.size()), 1);
}

} // namespace report
