#include "Export.h"

#include "ExportFile.h"
#include "PagePainter.h"
#include "ReadingOrder.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace report {

namespace {

ExportError cannotWrite(const QString& fileName, const QString& reason) {
    return ExportError(
        QStringLiteral("No se pudo escribir el archivo \"%1\": %2").arg(fileName, reason));
}

} // namespace

StagedFile::StagedFile(const QString& target)
    : m_target(target)
    , m_temporary(target + QStringLiteral(".XXXXXX")) {
    if (!m_temporary.open())
        throw cannotWrite(target, m_temporary.errorString());
    // A new file gets the permissions a plain file would; a replaced one keeps its own.
    const QFileDevice::Permissions kept = QFile::exists(target)
                                              ? QFile::permissions(target)
                                              : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther;
    m_temporary.setPermissions(kept);
    m_temporary.close();
}

StagedFile::~StagedFile() = default; // QTemporaryFile removes an uncommitted file

void StagedFile::commit() {
    // rename(2) replaces the target in one step: readers see the old file or the new one.
    if (std::rename(QFile::encodeName(m_temporary.fileName()).constData(),
                    QFile::encodeName(m_target).constData()) != 0)
        throw cannotWrite(m_target, QString::fromLocal8Bit(std::strerror(errno)));
    m_temporary.setAutoRemove(false);
}

void writeExportFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw cannotWrite(fileName, file.errorString());
}

// ---- plain text ----

QString TextExport::toText(const PageList& pages) {
    QString out;
    for (qsizetype p = 0; p < pages.pages.size(); ++p) {
        if (p > 0)
            out += u'\f';
        QStringList rows;
        int row = -1;
        double previousTop = 0;
        for (const ReadingOrder::Line& line : ReadingOrder::lines(pages.pages.at(p))) {
            // Each line goes as many rows below the previous one as its distance is
            // nearest to, and at least one.
            row = row < 0
                      ? 0
                      : row + std::max(1, int(std::lround((line.top - previousTop) / rowHeight)));
            previousTop = line.top;
            while (rows.size() <= row)
                rows.append(QString());
            QString& text = rows[row];
            for (const PageItem* item : line.items) {
                const int length = int(item->text.size());
                int start = 0;
                switch (item->align) {
                case Align::Left:
                    start = int(std::lround(item->rect.left() / columnWidth));
                    break;
                case Align::Right:
                    start = int(std::lround(item->rect.right() / columnWidth)) - length;
                    break;
                case Align::Center:
                    start = int(std::lround(item->rect.center().x() / columnWidth - length / 2.0));
                    break;
                }
                const int cursor = int(text.size());
                start = std::max(start, cursor == 0 ? 0 : cursor + 1);
                text += QString(start - cursor, u' ') + item->text;
            }
        }
        for (const QString& row : rows) {
            QString trimmed = row;
            while (trimmed.endsWith(u' '))
                trimmed.chop(1);
            out += trimmed + u'\n';
        }
    }
    return out;
}

void TextExport::write(const PageList& pages, const QString& fileName) const {
    writeExportFile(fileName, toText(pages).toUtf8());
}

// ---- rich text ----

namespace {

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

} // namespace

void RtfExport::write(const PageList& pages, const QString& fileName) const {
    QStringList families;
    for (const Page& page : pages.pages) {
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Kind::Text && !families.contains(item.font.family))
                families.append(item.font.family);
        }
    }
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
            out += "\\page\n";
        double bottom = 0;
        for (const ReadingOrder::Line& line : ReadingOrder::lines(pages.pages.at(p))) {
            double height = 0;
            for (const PageItem* item : line.items)
                height = std::max(height, item->font.pointSize * 25.4 / 72.0 * 1.15);
            out += "\\pard\\plain\\sb" +
                   QByteArray::number(twips(std::max(0.0, line.top - bottom))) + "\\sa0\\sl-" +
                   QByteArray::number(twips(height));
            QByteArray body;
            int lastStop = 0;
            for (const PageItem* item : line.items) {
                int stop = 0;
                QByteArray kind;
                switch (item->align) {
                case Align::Left:
                    stop = twips(item->rect.left());
                    break;
                case Align::Right:
                    stop = twips(item->rect.right());
                    kind = "\\tqr";
                    break;
                case Align::Center:
                    stop = twips(item->rect.center().x());
                    kind = "\\tqc";
                    break;
                }
                stop = std::max(stop, lastStop + 1);
                lastStop = stop;
                out += kind + "\\tx" + QByteArray::number(stop);
                body += "\\tab{\\f" + QByteArray::number(families.indexOf(item->font.family)) +
                        "\\fs" + QByteArray::number(int(std::lround(item->font.pointSize * 2))) +
                        (item->font.bold ? "\\b " : " ") + rtfText(item->text) + '}';
            }
            out += ' ' + body + "\\par\n";
            bottom = line.top + height;
        }
    }
    out += "}\n";
    writeExportFile(fileName, out);
}

// ---- PDF ----

void PdfExport::write(const PageList& pages, const QString& fileName) const {
    StagedFile staged(fileName);
    QPdfWriter writer(staged.fileName());
    const QSizeF paper = pages.paperSize;
    const bool landscape = paper.width() > paper.height();
    writer.setPageLayout(QPageLayout(
        QPageSize(landscape ? paper.transposed() : paper, QPageSize::Millimeter),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(1200);
    writer.setTitle(pages.title);
    writer.setCreator(QStringLiteral("Marvesta"));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ExportError(QStringLiteral("No se pudo escribir el archivo \"%1\".").arg(fileName));
    const double pixelsPerMm = writer.resolution() / 25.4;
    for (qsizetype i = 0; i < pages.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        PagePainter::paint(painter, pages.pages.at(i), pixelsPerMm);
    }
    if (!painter.end())
        throw ExportError(QStringLiteral("No se pudo escribir el archivo \"%1\".").arg(fileName));
    staged.commit();
}

} // namespace report
