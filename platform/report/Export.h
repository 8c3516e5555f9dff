#pragma once

#include "PageList.h"
#include "TextLayout.h"

#include "platform/os/Error.h"

#include <QString>

namespace report {

// A file that could not be written: the message names the file and the reason.
class ExportError : public os::Error {
public:
    using os::Error::Error;
};

// Writes generated pages to a file in one format, replacing any file of that name.
class ExportFilter {
public:
    virtual ~ExportFilter() = default;
    virtual QString extension() const = 0; // ".xls"
    virtual void write(const PageList& pages, const QString& fileName) const = 0;
};

// Excel 97 workbook (BIFF8 in an OLE2 compound file): one row per text line, cells in
// reading order, numbers from number fields as number cells. A sheet holds at most
// 65,536 rows; longer reports continue on further sheets.
class XlsExport : public ExportFilter {
public:
    QString extension() const override { return QStringLiteral(".xls"); }
    void write(const PageList& pages, const QString& fileName) const override;
};

// Rich text: one table row per text line with a cell at each item's position, a page
// break between pages, the paper size and orientation of the report.
class RtfExport : public ExportFilter {
public:
    QString extension() const override { return QStringLiteral(".rtf"); }
    void write(const PageList& pages, const QString& fileName) const override;
};

// PDF drawn by the same painter as the preview and the printer; text stays text.
class PdfExport : public ExportFilter {
public:
    QString extension() const override { return QStringLiteral(".pdf"); }
    void write(const PageList& pages, const QString& fileName) const override;
};

// Writes the pages first to last (1-based) as a PDF, copies times over, replacing fileName
// only once the whole document is on the disk (ExportStream).
void writePdf(const PageList& pages, const QString& fileName, int first, int last, int copies);

// Plain UTF-8 text: the text items laid on a grid of characters (12 per inch, 6 lines
// per inch), a form feed between pages. Columns whose texts need more characters than the
// paper gives them widen for the whole document (TextLayout).
class TextExport : public ExportFilter {
public:
    static constexpr double columnWidth = TextLayout::columnWidth;
    static constexpr double rowHeight = 25.4 / 6;

    QString extension() const override { return QStringLiteral(".txt"); }
    void write(const PageList& pages, const QString& fileName) const override;
    // One page's rows, each ended by a line feed.
    static QString pageText(const Page& page, const TextLayout& layout);
};

} // namespace report
