#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace report {

enum class Align { Left, Center, Right };

// A font as the layouts name it; the family goes through fontconfig, so "Courier New",
// "Arial" and "Verdana" land on their metric-compatible stand-ins.
struct Font {
    QString family = QStringLiteral("Courier New");
    double pointSize = 10;
    bool bold = false;

    bool operator==(const Font&) const = default;
};

// One positioned thing on a generated page. Coordinates are millimetres from the
// paper's top-left corner. A text item is always a single line: wrapped texts arrive
// as one item per line.
struct PageItem {
    enum class Kind { Text, Line, Box };

    Kind kind = Kind::Text;
    QRectF rect;               // for a line: from topLeft() to bottomRight()
    QString text;              // Text only
    Font font;                 // Text only
    Align align = Align::Left; // Text only
    double penWidth = 0.2;     // Line and Box, millimetres
    // The value behind a text printed from a number field, so that exports can write a
    // number instead of its display text. Empty when a print handler changed the text.
    std::optional<db::Decimal> number;
    QString name; // the layout element it came from ("lblFechaInforme")
    // The layout band that printed it, numbered alike on every print of that band (-1 when
    // none), and whether that band heads or foots the page: a sheet keeps the texts of one
    // row out of each other's columns and sets the page's own texts among the row's.
    int band = -1;
    bool pageFrame = false;
    // A line of a wrapped text after its first, and how it goes on from the line above it:
    // the text broke at a space there, or inside a word too long for a line. An export that
    // has room for the whole text joins the lines again.
    enum class Wrap { None, AfterSpace, InsideWord };
    Wrap continues = Wrap::None;
};

// One page as painters and export filters read it.
struct Page {
    QList<PageItem> items;
};

// The pages of a document, held compactly and laid out again as a Page when one is read,
// so that a reader holds one page at a time whatever the length of the document. What an
// item shares with the items of other pages (kind, horizontal place, size, font,
// alignment, pen, element name) is kept once for the document, and so is each top it
// prints at under each shape; a text that recurs (an account's name, a date, a legend) is
// kept once in a table of the document's texts and a page holds its number. A page is a
// short run of bytes: per item its place, and its text's number or, for the texts of an
// element that seldom repeat (entry numbers, running balances), the text itself.
class PageStore {
public:
    PageStore();

    qsizetype size() const { return qsizetype(m_pages.size()); }
    bool isEmpty() const { return m_pages.empty(); }
    Page at(qsizetype index) const;
    Page operator[](qsizetype index) const { return at(index); }
    Page first() const { return at(0); }
    Page last() const { return at(size() - 1); }

    // Appends a page. The texts of the items at waitingForCount hold "{pages}": it reads
    // as the count once setPageCount() has given it, and as the page's own number until
    // then.
    void append(const Page& page, const QList<qsizetype>& waitingForCount = {});
    void clear();
    // The final page count for "{pages}"; 0 while generation runs.
    void setPageCount(int count) { m_pageCount = count; }

    // The families of the text items' fonts, in the order they first appeared.
    QStringList fontFamilies() const;

    // The room across the page (left edge and width, millimetres) of every kind of text
    // item the pages hold, each once.
    QList<std::pair<double, double>> textRooms() const;

    // Heap bytes held by the pages and the document's table of texts (not counting the
    // shared shapes and places).
    qint64 heapBytes() const;

    class const_iterator {
    public:
        using value_type = Page;
        using difference_type = qsizetype;
        const_iterator(const PageStore* store, qsizetype index)
            : m_store(store)
            , m_index(index) {}
        Page operator*() const { return m_store->at(m_index); }
        const_iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const PageStore* m_store;
        qsizetype m_index;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Tables;
    // Where a page's bytes are in the document's blocks.
    struct StoredPage {
        quint32 block;
        quint32 offset;
        quint32 size;
    };

    // Shared between copies of the store: the tables are only ever added to.
    std::shared_ptr<Tables> m_tables;
    std::vector<StoredPage> m_pages;
    int m_pageCount = 0;
};

// The result of a generation: copyable data that previews, printers and export filters
// read page by page.
struct PageList {
    QSizeF paperSize{210, 297}; // millimetres, already turned for landscape
    QString title;
    PageStore pages;
};

} // namespace report
