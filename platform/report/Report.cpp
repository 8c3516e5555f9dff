/*
 * Holds a banded report layout and turns it into pages. Elements, bands, groups and the report
 * form the layout; setters return the object so calls chain, and deques keep the references handed
 * out by the add methods valid as more items are added. generate runs a Generator that walks the
 * row source once, placing group headers, detail bands, group footers and the summary through
 * PageFlow, and breaks to a new page when a body band does not fit. Group footers and the summary
 * read a CapturedRow, a copy of the fields they use taken before the source moves on. Each
 * finished page is appended and announced; a false answer stops generation.
 */
#include "Report.h"

#include "Formatting.h"
#include "PageFlow.h"
#include "TextMeter.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

namespace report {

// ---- Element ----

Element::Element(Kind kind, QString name, QRectF rect, QString text)
    : m_kind(kind)
    , m_name(std::move(name))
    , m_rect(rect)
    , m_text(std::move(text)) {}

// Each setter returns the element so that calls chain after an add method.
Element& Element::setRect(const QRectF& rect) {
    m_rect = rect;
    return *this;
}

Element& Element::setLeft(double left) {
    m_rect.moveLeft(left);
    return *this;
}

Element& Element::setWidth(double width) {
    m_rect.setWidth(width);
    return *this;
}

Element& Element::setText(const QString& text) {
    m_text = text;
    return *this;
}

Element& Element::setDisplayFormat(const QString& format) {
    m_displayFormat = format;
    return *this;
}

Element& Element::setFont(const Font& font) {
    m_font = font;
    return *this;
}

Element& Element::setAlign(Align align) {
    m_align = align;
    return *this;
}

Element& Element::setWordWrap(bool on) {
    m_wordWrap = on;
    return *this;
}

Element& Element::setEnabled(bool on) {
    m_enabled = on;
    return *this;
}

Element& Element::setPenWidth(double millimetres) {
    m_penWidth = millimetres;
    return *this;
}

Element& Element::onPrint(PrintHandler handler) {
    m_onPrint = std::move(handler);
    return *this;
}

// ---- Band ----

Band& Band::setHeight(double millimetres) {
    m_height = millimetres;
    return *this;
}

Band& Band::setEnabled(bool on) {
    m_enabled = on;
    return *this;
}

Element& Band::addLabel(const QString& name, const QRectF& rect, const QString& text) {
    // emplace_back on a deque leaves earlier elements in place, so references returned before
    // remain valid.
    return m_elements.emplace_back(Element::Kind::Label, name, rect, text);
}

Element& Band::addField(const QString& name, const QRectF& rect, const QString& field,
                        const QString& displayFormat) {
    return m_elements.emplace_back(Element::Kind::Field, name, rect, field)
        .setDisplayFormat(displayFormat);
}

Element& Band::addSystemField(const QString& name, const QRectF& rect, const QString& pattern) {
    return m_elements.emplace_back(Element::Kind::SystemField, name, rect, pattern);
}

Element& Band::addLine(const QRectF& rect, double penWidth) {
    return m_elements.emplace_back(Element::Kind::Line, QString(), rect, QString())
        .setPenWidth(penWidth);
}

Element& Band::addBox(const QRectF& rect, double penWidth) {
    return m_elements.emplace_back(Element::Kind::Box, QString(), rect, QString())
        .setPenWidth(penWidth);
}

Element* Band::element(const QString& name) {
    for (Element& e : m_elements) {
        // Empty names never match, so unnamed lines and boxes cannot be looked up; with duplicate
        // names the first element wins.
        if (!name.isEmpty() && e.name() == name)
            return &e;
    }
    return nullptr;
}

// ---- PageSetup ----

QSizeF PageSetup::paperSize() const {
    // The paper may be given either way round; the orientation alone decides, so 297×210 in
    // Portrait gives 210×297.
    const double shortSide = std::min(paper.width(), paper.height());
    const double longSide = std::max(paper.width(), paper.height());
    return orientation == Orientation::Portrait ? QSizeF(shortSide, longSide)
                                                : QSizeF(longSide, shortSide);
}

// ---- Report ----

Report::Report() = default;

Band& Report::band(BandKind kind) {
    // BandKind values index the six-entry band array directly.
    return m_bands[static_cast<int>(kind)];
}

const Band& Report::band(BandKind kind) const {
    return m_bands[static_cast<int>(kind)];
}

Group& Report::addGroup(const QString& name, const QString& field) {
    return m_groups.emplace_back(Group{name, field, {}, {}});
}

// Searches the six report bands in BandKind order, then each group's header and footer, returning
// the first match.
Element* Report::element(const QString& name) {
    for (Band& b : m_bands) {
        if (Element* e = b.element(name))
            return e;
    }
    for (Group& g : m_groups) {
        if (Element* e = g.header.element(name))
            return e;
        if (Element* e = g.footer.element(name))
            return e;
    }
    return nullptr;
}

namespace {

// The values of one row kept after the source has moved on, so that group footers and
// the summary print with the last row of their run.
class CapturedRow : public RowSource {
public:
    void capture(const RowSource& rows, const QStringList& fields) {
        // Names are stored upper-cased, so lookups ignore case; a later capture overwrites earlier
        // values. An uncaptured field reads as an empty Value.
        for (const QString& f : fields)
            m_values[f.toUpper()] = rows.value(f);
    }
    // Holds a single row, so navigation does nothing and the source never ends.
    void first() override {}
    void next() override {}
    bool atEnd() const override { return false; }
    Value value(const QString& field) const override {
        const auto found = m_values.find(field.toUpper());
        return found == m_values.end() ? Value{} : found->second;
    }

private:
    std::map<QString, Value> m_values;
};

class Generator {
public:
    Generator(const Report& report, RowSource& rows, PageList& out, const PageAnnouncer& announce)
        : m_report(report)
        , m_rows(rows)
        , m_out(out)
        , m_announce(announce)
        , m_setup(report.pageSetup()) {
        // Band numbers are stored on every PageItem: the six report bands get 0..5 in BandKind
        // order, then each group's header and footer follow, so the first group's header is 6 and
        // its footer is 7.
        for (const BandKind kind : {BandKind::Title, BandKind::PageHeader, BandKind::ColumnHeader,
                                    BandKind::Detail, BandKind::Summary, BandKind::PageFooter})
            m_bandNumbers.insert(&report.band(kind), int(m_bandNumbers.size()));
        for (const Group& group : report.groups()) {
            m_bandNumbers.insert(&group.header, int(m_bandNumbers.size()));
            m_bandNumbers.insert(&group.footer, int(m_bandNumbers.size()));
        }
    }

    void run();

private:
    // Items are in band coordinates; system-field text is resolved only at placement, when the
    // page number is known. height can exceed the band's own height when wrapped text grows it.
    struct Rendered {
        QList<PageItem> items;
        QList<std::pair<qsizetype, QString>> systemPatterns; // item index, pattern
        double height = 0;
    };

    Rendered render(const Band& band, const RowSource& rows) const;
    double heightOf(const Band& band, const RowSource& rows) const;
    void placeGroupHeaders(size_t from, std::vector<Value>& groupValues);
    void place(const Band& band, const RowSource& rows, bool body);
    void placeRendered(Rendered& rendered, double top);
    void startPage();
    void finishPage(bool last);
    QStringList fieldsOf(const Band& band) const;

    const Report& m_report;
    RowSource& m_rows;
    PageList& m_out;
    const PageAnnouncer& m_announce;
    const PageSetup& m_setup;
    PageFlow m_flow;
    Page m_page;
    bool m_stopped = false;
    QList<qsizetype> m_waitingForCount; // items of m_page that show "{pages}"
    QHash<const Band*, int> m_bandNumbers;
};

QStringList Generator::fieldsOf(const Band& band) const {
    QStringList fields;
    for (const Element& e : band.elements()) {
        if (e.kind() == Element::Kind::Field && !fields.contains(e.text()))
            fields.append(e.text());
    }
    return fields;
}

Generator::Rendered Generator::render(const Band& band, const RowSource& rows) const {
    Rendered out;
    out.height = band.height();
    const int number = m_bandNumbers.value(&band, -1);
    // Items of the page header and footer are marked as page frame.
    const bool pageFrame = &band == &m_report.band(BandKind::PageHeader) ||
                           &band == &m_report.band(BandKind::PageFooter);
    for (const Element& e : band.elements()) {
        if (!e.isEnabled())
            continue;
        PageItem item;
        item.name = e.name();
        item.band = number;
        item.pageFrame = pageFrame;
        item.rect = e.rect();
        item.font = e.font().value_or(m_report.font());
        item.align = e.align();
        item.penWidth = e.penWidth();
        switch (e.kind()) {
        case Element::Kind::Line:
        case Element::Kind::Box: {
            item.kind =
                e.kind() == Element::Kind::Line ? PageItem::Kind::Line : PageItem::Kind::Box;
            // A handler on a line or box sees empty text and can only leave the item out.
            if (e.printHandler()) {
                PrintEvent event{QString(), true, rows};
                e.printHandler()(event);
                if (!event.print)
                    continue;
            }
            out.items.append(item);
            continue;
        }
        case Element::Kind::SystemField:
            // The item's text stays empty here; its index and pattern are kept for placeRendered.
            out.systemPatterns.append({out.items.size(), e.text()});
            out.items.append(item);
            continue;
        case Element::Kind::Label:
            item.text = e.text();
            break;
        case Element::Kind::Field: {
            const Value value = rows.value(e.text());
            item.text = formatValue(value, e.displayFormat(), m_report.locale());
            // Decimal and integer values are also kept as a number, integers converted to Decimal;
            // other value types carry none.
            if (const auto* d = std::get_if<db::Decimal>(&value))
                item.number = *d;
            else if (const auto* i = std::get_if<std::int64_t>(&value))
                item.number = db::Decimal::fromInteger(*i);
            break;
        }
        }
        if (e.printHandler()) {
            PrintEvent event{item.text, true, rows};
            e.printHandler()(event);
            if (!event.print)
                continue;
            // A number set by the handler replaces the field's number; a changed text without one
            // drops it, so the text is exported as text. Unchanged text keeps the field's number.
            if (event.number) {
                item.number = event.number;
            } else if (event.text != item.text) {
                item.number.reset();
            }
            item.text = event.text;
        }
        if (!e.wordWrap()) {
            out.items.append(item);
            continue;
        }
        // Wrapped text becomes one item per line, stacked from the element's top at the font's
        // line height. The band then reaches the last line, so an element at 2 mm with three 4 mm
        // lines makes the band at least 14 mm tall.
        const QList<TextMeter::Line> lines =
            TextMeter::wrapLines(item.text, item.font, e.rect().width());
        const double lineHeight = TextMeter::lineHeight(item.font);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            PageItem line = item;
            line.text = lines.at(i).text;
            line.continues = lines.at(i).continues;
            line.rect = QRectF(e.rect().left(), e.rect().top() + i * lineHeight, e.rect().width(),
                               lineHeight);
            out.items.append(line);
        }
        out.height = std::max(out.height, e.rect().top() + lines.size() * lineHeight);
    }
    return out;
}

// A disabled band takes no room. Only enabled wrapped elements can grow a band, so the full render
// is done only when one is present.
double Generator::heightOf(const Band& band, const RowSource& rows) const {
    if (!band.isEnabled())
        return 0;
    // Only wrapped texts make a band taller than it is laid out.
    for (const Element& e : band.elements())
        if (e.wordWrap() && e.isEnabled())
            return render(band, rows).height;
    return band.height();
}

// A page break happens before the headers when any level from `from` inward keeps with its first
// row and the headers plus one detail band do not fit. For example, two 5 mm headers and a 4 mm
// detail need 14 mm. Each header is then placed as a body band, and its group's current value is
// recorded.
void Generator::placeGroupHeaders(size_t from, std::vector<Value>& groupValues) {
    const std::deque<Group>& groups = m_report.groups();
    bool keep = false;
    double together = 0;
    for (size_t level = from; level < groups.size(); ++level) {
        keep = keep || groups[level].keepWithFirstRow;
        together += heightOf(groups[level].header, m_rows);
    }
    if (keep && !m_flow.fits(together + heightOf(m_report.band(BandKind::Detail), m_rows))) {
        finishPage(false);
        startPage();
    }
    for (size_t level = from; level < groups.size(); ++level) {
        groupValues[level] = m_rows.value(groups[level].field);
        place(groups[level].header, m_rows, true);
    }
}

// The page number is the count of finished pages plus one, since the current page is not yet
// appended. {page} and {title} are resolved now. Items showing {pages} are recorded by their
// future index in the page (items so far plus the index in the band) and handed over with the
// page.
void Generator::placeRendered(Rendered& rendered, double top) {
    const int pageNumber = int(m_out.pages.size()) + 1;
    for (const auto& [index, pattern] : rendered.systemPatterns) {
        PageItem& item = rendered.items[index];
        QString resolved = pattern;
        resolved.replace(QLatin1String("{page}"), QString::number(pageNumber))
            .replace(QLatin1String("{title}"), m_report.title());
        if (resolved.contains(QLatin1String("{pages}")))
            m_waitingForCount.append(m_page.items.size() + index);
        item.text = resolved;
    }
    for (PageItem& item : rendered.items) {
        item.rect.translate(m_setup.leftMargin, top);
        m_page.items.append(std::move(item));
    }
}

// Only body bands break the page; header-like bands are placed at the flow's header position
// without a fit check.
void Generator::place(const Band& band, const RowSource& rows, bool body) {
    if (!band.isEnabled())
        return;
    Rendered rendered = render(band, rows);
    if (body && !m_flow.fits(rendered.height)) {
        finishPage(false);
        startPage();
    }
    const double top =
        body ? m_flow.placeBody(rendered.height) : m_flow.placeHeader(rendered.height);
    placeRendered(rendered, top);
}

// The body area ends above the bottom margin and the page footer's laid-out height. The page
// header is skipped on the first page when pageHeaderOnFirstPage is false, the title prints on the
// first page only below it, and the column header prints on every page.
void Generator::startPage() {
    m_page = Page();
    const double footerHeight = m_report.band(BandKind::PageFooter).isEnabled()
                                    ? m_report.band(BandKind::PageFooter).height()
                                    : 0;
    m_flow.startPage(m_setup.topMargin,
                     m_setup.paperSize().height() - m_setup.bottomMargin - footerHeight);
    // Pages are appended only in finishPage, so the list is empty exactly while the first page is
    // being built.
    const bool firstPage = m_out.pages.isEmpty();
    if (!firstPage || m_setup.pageHeaderOnFirstPage)
        place(m_report.band(BandKind::PageHeader), m_rows, false);
    if (firstPage)
        place(m_report.band(BandKind::Title), m_rows, false);
    place(m_report.band(BandKind::ColumnHeader), m_rows, false);
}

void Generator::finishPage(bool last) {
    const Band& footer = m_report.band(BandKind::PageFooter);
    // The footer sits at a fixed place above the bottom margin and is left off the last page when
    // pageFooterOnLastPage is false.
    if (footer.isEnabled() && (!last || m_setup.pageFooterOnLastPage)) {
        Rendered rendered = render(footer, m_rows);
        placeRendered(rendered,
                      m_setup.paperSize().height() - m_setup.bottomMargin - footer.height());
    }
    m_out.pages.append(m_page, m_waitingForCount);
    m_page = Page();
    m_waitingForCount.clear();
    // Without an announcer, generation never stops early; a false answer sets m_stopped, which run
    // checks after each row.
    if (m_announce && !m_announce(int(m_out.pages.size())))
        m_stopped = true;
}

void Generator::run() {
    m_out.paperSize = m_setup.paperSize();
    m_out.title = m_report.title();
    m_out.pages.clear();

    const std::deque<Group>& groups = m_report.groups();
    QStringList capturedFields;
    // Only fields shown in group footers or the summary are captured, each once.
    for (const Group& g : groups)
        capturedFields += fieldsOf(g.footer);
    capturedFields += fieldsOf(m_report.band(BandKind::Summary));
    capturedFields.removeDuplicates();

    CapturedRow lastRow;
    std::vector<Value> groupValues(groups.size());

    // The source is positioned on its first row before the first page starts, so that its header
    // and title bands render with that row.
    m_rows.first();
    startPage();
    // An empty source still gets a page with its page and column headers, the summary and the
    // footer, but no group bands.
    const bool hasRows = !m_rows.atEnd();
    if (hasRows)
        placeGroupHeaders(0, groupValues);
    while (!m_rows.atEnd() && !m_stopped) {
        place(m_report.band(BandKind::Detail), m_rows, true);
        // The capture comes before next(), so footers print with the last row of the run that is
        // ending.
        if (!capturedFields.isEmpty())
            lastRow.capture(m_rows, capturedFields);
        m_rows.next();
        // The last row leaves the loop here; its footers print after it.
        if (m_rows.atEnd() || m_stopped)
            break;
        // changed is the outermost level whose value differs, and every level inside it breaks as
        // well. With groups A and B, a change in B alone closes and reopens B; a change in A
        // closes B then A and reopens A then B.
        size_t changed = groups.size();
        for (size_t level = 0; level < groups.size(); ++level) {
            if (!(m_rows.value(groups[level].field) == groupValues[level])) {
                changed = level;
                break;
            }
        }
        // Footers close from the innermost level outward, using the captured row.
        for (size_t level = groups.size(); level-- > changed;)
            place(groups[level].footer, lastRow, true);
        if (changed < groups.size())
            placeGroupHeaders(changed, groupValues);
    }
    // A stopped run leaves out the summary and the last page, and sets no page count.
    if (m_stopped)
        return;
    if (hasRows) {
        for (size_t level = groups.size(); level-- > 0;)
            place(groups[level].footer, lastRow, true);
    }
    place(m_report.band(BandKind::Summary), lastRow, true);
    finishPage(true);

    // The page count is known only now, when the {pages} fields are filled.
    m_out.pages.setPageCount(int(m_out.pages.size()));
}

} // namespace

PageList Report::generate(RowSource& rows) const {
    PageList out;
    // An empty announcer never stops generation.
    generate(rows, out, {});
    return out;
}

void Report::generate(RowSource& rows, PageList& out, const PageAnnouncer& announce) const {
    Generator(*this, rows, out, announce).run();
}

} // namespace report
