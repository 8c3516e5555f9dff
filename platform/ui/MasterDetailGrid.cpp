/*
 * Shows a master data set and its detail data set as a two-level tree. Each master row opens onto
 * a bold header row of captions, then its detail rows, then, when footers are on, a bold row of
 * column sums. MasterDetailModel keeps its top-level rows to the masters fetched so far and adds
 * more through canFetchMore and fetchMore. It finds a master's detail rows by scanning the detail
 * data set in order with locate, which takes each run of consecutive equal link values as one
 * group and stops once the wanted group ends. MasterDetailGrid spans master rows across all
 * columns, where MasterRowDelegate draws the master columns at their own widths, and moves the
 * data sets' current rows to follow its focus.
 */
#include "MasterDetailGrid.h"
#include "platform/db/DateText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cmath>

namespace ui {

namespace {

// Internal id of top-level indexes. A child index stores its master row plus 1, so the ids never
// collide: the children of master row 0 carry id 1.
constexpr quintptr masterLevel = 0;

// One entry per column, in column order, so callers index it by detail column. For footers it
// holds the footer format of columns with footerSum; otherwise it holds the display format of
// Amount columns. Every other column gets nullopt.
QList<std::optional<db::DecimalFormat>> amountFormats(const QList<GridColumn>& columns,
                                                      bool footer) {
    QList<std::optional<db::DecimalFormat>> formats;
    for (const GridColumn& c : columns) {
        if (footer)
            formats.append(c.footerSum ? std::optional(systemFormat(c.footerFormat))
                                       : std::nullopt);
        else
            formats.append(c.kind == GridColumn::Kind::Amount
                               ? std::optional(systemFormat(c.displayFormat))
                               : std::nullopt);
    }
    return formats;
}

// Master rows span the grid: their cells are drawn side by side at their own widths,
// after the tree's decoration, over the master style.
class MasterRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Header and footer rows fall through to the default painting in bold, and detail rows in
        // the plain font; only master rows are drawn here.
        const auto kind = index.data(MasterDetailModel::RowKindRole).value<int>();
        if (kind != int(MasterDetailModel::RowKind::Master)) {
            QStyleOptionViewItem o = option;
            if (kind != int(MasterDetailModel::RowKind::Detail))
                o.font.setBold(true);
            QStyledItemDelegate::paint(painter, o, index);
            return;
        }
        const auto* model = static_cast<const MasterDetailModel*>(index.model());
        const QStringList texts = index.data(MasterDetailModel::MasterCellsRole).toStringList();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        const QVariant background = index.data(Qt::BackgroundRole);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        // Selection wins over the model's background, and the palette's base is used when the
        // model gives none; the text pen is chosen the same way.
        painter->fillRect(option.rect, selected               ? option.palette.highlight()
                                       : background.isValid() ? background.value<QBrush>()
                                                              : option.palette.base());
        painter->setPen(selected               ? option.palette.highlightedText().color()
                        : foreground.isValid() ? foreground.value<QBrush>().color()
                                               : option.palette.text().color());
        // Each cell starts 4 px in and is 8 px narrower than its column. Hidden columns are
        // skipped without taking a text, because MasterCellsRole lists visible columns only.
        int x = option.rect.left() + 4;
        int i = 0;
        for (const GridColumn& column : model->masterColumns()) {
            if (!column.visible)
                continue;
            const QRect cell(x, option.rect.top(), column.width - 8, option.rect.height());
            painter->drawText(
                cell, int(column.alignment),
                option.fontMetrics.elidedText(texts.value(i++), Qt::ElideRight, cell.width()));
            x += column.width;
        }
        painter->restore();
    }
};

} // namespace

// --- MasterDetailModel -----------------------------------------------------------------

MasterDetailModel::MasterDetailModel(QObject* parent)
    : QAbstractItemModel(parent) {}

void MasterDetailModel::setMaster(db::DataSet* dataSet, const QString& keyField,
                                  const QList<GridColumn>& columns) {
    beginResetModel();
    m_master = dataSet;
    m_keyField = keyField;
    m_masterColumns = columns;
    // Only the rows fetched so far become top-level rows; more are added as they are read.
    m_masterRows = dataSet && dataSet->isOpen() ? dataSet->fetchedRecordCount() : 0;
    endResetModel();
    if (dataSet) {
        // A reopened or closed master throws away all rows and groups through rebuild.
        m_connections << connect(dataSet, &db::DataSet::afterOpen, this, [this] { rebuild(); })
                      << connect(dataSet, &db::DataSet::afterClose, this, [this] { rebuild(); });
    }
}

void MasterDetailModel::setMasterColumnWidth(int column, int width) {
    // An unknown column or an unchanged width does nothing.
    if (column < 0 || column >= m_masterColumns.size() || m_masterColumns[column].width == width)
        return;
    m_masterColumns[column].width = width;
    // Column 0 of every master row is marked changed, so the delegate repaints master rows at the
    // new widths.
    if (m_masterRows > 0)
        emit dataChanged(index(0, 0), index(m_masterRows - 1, 0));
}

void MasterDetailModel::setDetail(db::DataSet* dataSet, const QString& linkField,
                                  const QList<GridColumn>& columns) {
    beginResetModel();
    m_detail = dataSet;
    m_linkField = linkField;
    // Hidden columns stay readable in the data set; the grid's columns are the shown ones
    // (the first also carries the master rows, which span the grid).
    m_detailColumns.clear();
    for (const GridColumn& c : columns)
        if (c.visible)
            m_detailColumns.append(c);
    m_detailFormats = amountFormats(m_detailColumns, false);
    m_footerFormats = amountFormats(m_detailColumns, true);
    // The groups belong to the previous detail data set or link field, so the scan starts again
    // from row 0.
    m_groups.clear();
    m_scanned = 0;
    m_hasLast = false;
    endResetModel();
    if (dataSet) {
        m_connections << connect(dataSet, &db::DataSet::afterOpen, this, [this] { rebuild(); })
                      << connect(dataSet, &db::DataSet::afterClose, this, [this] { rebuild(); });
    }
}

// Drops every group, along with its cached footer sums, and the scan position, and re-counts the
// fetched masters.
void MasterDetailModel::rebuild() {
    beginResetModel();
    m_masterRows = m_master && m_master->isOpen() ? m_master->fetchedRecordCount() : 0;
    m_groups.clear();
    m_scanned = 0;
    m_hasLast = false;
    endResetModel();
}

void MasterDetailModel::showFetchedMasters() {
    const int fetched = m_master && m_master->isOpen() ? m_master->fetchedRecordCount() : 0;
    if (fetched <= m_masterRows)
        return;
    // Only the newly fetched rows are inserted: with 50 shown and 80 fetched, rows 50 to 79 are
    // added.
    beginInsertRows({}, m_masterRows, fetched - 1);
    m_masterRows = fetched;
    endInsertRows();
}

// Returns whether masterRow is now a top-level row; a row past the end of the data set stays
// absent and gives false.
bool MasterDetailModel::fetchMasterTo(int masterRow) {
    if (!m_master || !m_master->isOpen() || masterRow < 0)
        return false;
    if (masterRow >= m_masterRows) {
        m_master->fetchTo(masterRow);
        showFetchedMasters();
    }
    return masterRow < m_masterRows;
}

void MasterDetailModel::fetchAllMasters() {
    if (!m_master || !m_master->isOpen())
        return;
    m_master->recordCount(); // reads the rest
    showFetchedMasters();
}

// False while fetching is held during layout. Otherwise true when the data set holds rows not
// shown yet or is still fetching.
bool MasterDetailModel::canFetchMore(const QModelIndex& parent) const {
    if (m_fetchHeld || parent.isValid() || !m_master || !m_master->isOpen())
        return false;
    return m_master->fetchedRecordCount() > m_masterRows || m_master->isFetching();
}

void MasterDetailModel::fetchMore(const QModelIndex& parent) {
    // Reads one fetch step further, at least one row: with 50 rows shown and a step of 25, rows up
    // to 74 are asked for.
    if (!parent.isValid())
        fetchMasterTo(m_masterRows + std::max(1, m_master ? m_master->fetchStep() : 1) - 1);
}

int MasterDetailModel::keyIndex() const {
    const db::Field* f = m_master && m_master->isOpen() ? m_master->findField(m_keyField) : nullptr;
    return f ? f->index() : -1;
}

// Resumes the scan of the detail data set at m_scanned and returns once the wanted key's group has
// closed, or at the end of the data. A group whose range is final is answered without reading. A
// key with no detail rows makes the scan read the whole detail data set.
void MasterDetailModel::locate(const db::Value& keyValue) const {
    if (!m_detail || !m_detail->isOpen())
        return;
    const QString key = keyValue.toString();
    if (auto it = m_groups.constFind(key); it != m_groups.cend() && it->closed)
        return;
    const db::Field* link = m_detail->findField(m_linkField);
    if (!link)
        return;
    const int linkIndex = link->index();
    // The run in progress is read back from the row before m_scanned, so a resumed scan compares
    // against it.
    db::Value last;
    if (m_hasLast)
        last = m_detail->valueAt(m_scanned - 1, linkIndex);
    for (;;) {
        // No row at m_scanned means the data has ended, which closes the run in progress.
        if (!m_detail->fetchTo(m_scanned)) {
            if (m_hasLast)
                m_groups[m_lastKey].closed = true;
            return;
        }
        const db::Value value = m_detail->valueAt(m_scanned, linkIndex);
        if (!m_hasLast || !(value == last)) {
            if (m_hasLast) {
                m_groups[m_lastKey].closed = true;
                // Returns only after closing the wanted group, so its range is final.
                if (m_lastKey == key)
                    return;
            }
            last = value;
            m_lastKey = value.toString();
            m_hasLast = true;
            // A link value met again later is not consecutive: those rows show nowhere.
            if (!m_groups.contains(m_lastKey))
                m_groups.insert(m_lastKey, Group{{m_scanned, 0}, false, {}});
        }
        Group& group = m_groups[m_lastKey];
        // A group grows only while each row directly follows it. Link values A, A, B, A give A
        // rows 0 and 1 and B row 2, and the A at row 3 is counted in no group.
        if (!group.closed && group.range.first + group.range.count == m_scanned)
            ++group.range.count;
        ++m_scanned;
    }
}

// Scans nothing: true only when the master's group is already closed.
bool MasterDetailModel::isLocated(int masterRow) const {
    const int key = keyIndex();
    if (key < 0 || masterRow < 0 || masterRow >= m_masterRows)
        return false;
    const auto it = m_groups.constFind(m_master->valueAt(masterRow, key).toString());
    return it != m_groups.cend() && it->closed;
}

// May read detail rows, through locate, until this master's group is complete.
MasterDetailModel::Range MasterDetailModel::detailRange(int masterRow) const {
    const int key = keyIndex();
    if (key < 0 || masterRow < 0 || masterRow >= m_masterRows)
        return {};
    const db::Value value = m_master->valueAt(masterRow, key);
    locate(value);
    return m_groups.value(value.toString()).range;
}

db::Decimal MasterDetailModel::footerSum(int masterRow, const QString& field) const {
    const db::Field* f = m_detail ? m_detail->findField(field) : nullptr;
    if (!f)
        return {};
    const Range range = detailRange(masterRow);
    // Starts from zero at the field's scale; null values are skipped.
    db::Decimal sum = db::Decimal::fromUnits(0, f->scale());
    for (int row = range.first; row < range.first + range.count; ++row) {
        const db::Value value = m_detail->valueAt(row, f->index());
        if (!value.isNull())
            sum += value.toDecimal();
    }
    return sum;
}

QString MasterDetailModel::footerText(int masterRow, int detailColumn) const {
    if (detailColumn < 0 || detailColumn >= m_detailColumns.size() ||
        !m_footerFormats[detailColumn])
        return {};
    const int key = keyIndex();
    // The sums are cached per group and column, so each footer is summed once until rebuild or
    // setDetail clears the groups.
    Group& group = m_groups[m_master->valueAt(masterRow, key).toString()];
    group.sums.resize(std::size_t(m_detailColumns.size()));
    auto& sum = group.sums[std::size_t(detailColumn)];
    if (!sum)
        sum = footerSum(masterRow, m_detailColumns[detailColumn].field);
    return m_footerFormats[detailColumn]->format(*sum);
}

// Null shows empty; Amount columns use their display format and dates use the short date form.
QString MasterDetailModel::cellText(const GridColumn& column, const db::Value& value) const {
    if (value.isNull())
        return {};
    if (column.kind == GridColumn::Kind::Amount)
        return systemFormat(column.displayFormat).format(value.toDecimal());
    if (value.isDate())
        return db::shortDate(value.toDate());
    return value.toString();
}

QString MasterDetailModel::masterText(int masterRow, const QString& field) const {
    const db::Field* f = m_master && m_master->isOpen() ? m_master->findField(field) : nullptr;
    if (!f)
        return {};
    // The master column on the same field supplies the format; a field with no such column shows
    // plain text.
    for (const GridColumn& c : m_masterColumns)
        if (c.field == field)
            return cellText(c, m_master->valueAt(masterRow, f->index()));
    return m_master->valueAt(masterRow, f->index()).toString();
}

QString MasterDetailModel::detailText(int detailRow, int detailColumn) const {
    if (!m_detail || detailColumn < 0 || detailColumn >= m_detailColumns.size())
        return {};
    const GridColumn& c = m_detailColumns[detailColumn];
    const db::Field* f = m_detail->findField(c.field);
    if (!f)
        return {};
    const db::Value value = m_detail->valueAt(detailRow, f->index());
    if (value.isNull())
        return {};
    // Amount columns use the format computed once in setDetail, not a new one on each call.
    if (m_detailFormats[detailColumn])
        return m_detailFormats[detailColumn]->format(value.toDecimal());
    return cellText(c, value);
}

QModelIndex MasterDetailModel::masterIndex(int masterRow) const {
    return index(masterRow, 0);
}

QModelIndex MasterDetailModel::detailIndex(int masterRow, int detailRow) const {
    const Range range = detailRange(masterRow);
    if (detailRow < range.first || detailRow >= range.first + range.count)
        return {};
    // Child row 0 is the header, so detail rows start at child row 1: with a range starting at 10,
    // detail row 11 becomes child row 2.
    return index(detailRow - range.first + 1, 0, masterIndex(masterRow));
}

MasterDetailModel::RowKind MasterDetailModel::kindOf(const QModelIndex& index) const {
    if (!index.isValid() || index.internalId() == masterLevel)
        return RowKind::Master;
    // Uses the group as already located and scans nothing.
    const Range range =
        m_groups.value(m_master->valueAt(int(index.internalId() - 1), keyIndex()).toString()).range;
    if (index.row() == 0)
        return RowKind::Header;
    // With 3 detail rows, child rows 1 to 3 are detail rows and row 4 is the footer.
    return index.row() <= range.count ? RowKind::Detail : RowKind::Footer;
}

int MasterDetailModel::masterRowOf(const QModelIndex& index) const {
    if (!index.isValid())
        return -1;
    // A child of any kind reports the master row it belongs to.
    return index.internalId() == masterLevel ? index.row() : int(index.internalId() - 1);
}

int MasterDetailModel::detailRowOf(const QModelIndex& index) const {
    if (kindOf(index) != RowKind::Detail || !index.isValid() || index.internalId() == masterLevel)
        return -1;
    // Child row 1 maps to the first row of the master's range.
    return detailRange(masterRowOf(index)).first + index.row() - 1;
}

QModelIndex MasterDetailModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0 || column >= columnCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, column, masterLevel);
    // Only master rows have children; child indexes have none.
    if (parent.internalId() != masterLevel)
        return {};
    return createIndex(row, column, quintptr(parent.row()) + 1);
}

QModelIndex MasterDetailModel::parent(const QModelIndex& child) const {
    if (!child.isValid() || child.internalId() == masterLevel)
        return {};
    return createIndex(int(child.internalId() - 1), 0, masterLevel);
}

int MasterDetailModel::rowCount(const QModelIndex& parent) const {
    if (!m_master || !m_master->isOpen())
        return 0;
    if (!parent.isValid())
        return m_masterRows;
    if (parent.internalId() != masterLevel || parent.column() != 0)
        return 0;
    const Range range = detailRange(parent.row());
    // A master with no detail rows gets no header or footer either. With 3 detail rows and footers
    // shown, it has 5 children.
    return range.count > 0 ? range.count + (m_footerShown ? 2 : 1) : 0;
}

int MasterDetailModel::columnCount(const QModelIndex&) const {
    // At least one column, so master rows exist even with no detail columns.
    return std::max<int>(1, int(m_detailColumns.size()));
}

bool MasterDetailModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return rowCount() > 0;
    if (parent.internalId() != masterLevel || parent.column() != 0)
        return false;
    // Unknown until expanded: a master row is taken to have rows, so nothing is read now.
    return !isLocated(parent.row()) || detailRange(parent.row()).count > 0;
}

QVariant MasterDetailModel::styleOf(const std::optional<GridStyle>& style, int role) const {
    if (!style)
        return {};
    const QColor color = role == Qt::BackgroundRole ? style->background : style->text;
    // An invalid colour gives no value, so the view falls back to its palette.
    return color.isValid() ? QVariant(QBrush(color)) : QVariant();
}

QVariant MasterDetailModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_master || !m_master->isOpen())
        return {};
    const RowKind kind = kindOf(index);
    // Answered for every row, so the delegate can choose how to draw it.
    if (role == RowKindRole)
        return int(kind);
    if (kind == RowKind::Master) {
        switch (role) {
        case Qt::DisplayRole:
        case MasterCellsRole: {
            if (index.column() != 0)
                return {};
            QStringList texts;
            for (const GridColumn& c : m_masterColumns)
                if (c.visible)
                    texts << masterText(index.row(), c.field);
            // DisplayRole joins the visible master texts with spaces; the delegate reads them as a
            // list.
            return role == MasterCellsRole ? QVariant(texts) : QVariant(texts.join(u' '));
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
            return styleOf(m_masterStyle, role);
        default:
            return {};
        }
    }
    const int column = index.column();
    const int masterRow = masterRowOf(index);
    switch (role) {
    case Qt::DisplayRole:
        if (column >= m_detailColumns.size())
            return {};
        if (kind == RowKind::Header)
            return m_detailColumns[column].caption;
        if (kind == RowKind::Footer)
            return footerText(masterRow, column);
        return detailText(detailRowOf(index), column);
    case Qt::TextAlignmentRole:
        if (column >= m_detailColumns.size())
            return {};
        return QVariant::fromValue(kind == RowKind::Header ? Qt::Alignment(Qt::AlignCenter)
                                                           : m_detailColumns[column].alignment);
    case DetailRowRole:
        return detailRowOf(index);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        // Even positions among the detail rows, the second, fourth and so on, take the odd style
        // when one is set; child row 2 is the second detail row.
        if (kind == RowKind::Detail && (index.row() - 1) % 2 == 1 && m_detailOddStyle)
            return styleOf(m_detailOddStyle, role);
        return styleOf(m_detailStyle, role);
    default:
        return {};
    }
}

Qt::ItemFlags MasterDetailModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid row, header and footer included, can be selected.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// --- MasterDetailGrid ------------------------------------------------------------------

MasterDetailGrid::MasterDetailGrid(QWidget* parent)
    : QTreeView(parent)
    , m_model(new MasterDetailModel(this)) {
    setModel(m_model);
    setItemDelegate(new MasterRowDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true); // a year of lines expands in linear time
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setIndentation(14);
    setExpandsOnDoubleClick(true);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { followFocus(current); });
    // A reset drops the spans, so every master row is spanned again and the focus is reported as
    // changed.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        spanMasterRows({}, 0, m_model->rowCount() - 1);
        emit focusedRowChanged();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                // Only top-level inserts are spanned; spanMasterRows ignores child rows.
                spanMasterRows(parent, first, last);
            });
}

void MasterDetailGrid::setMaster(db::DataSet* dataSet, const QString& keyField,
                                 const QList<GridColumn>& columns) {
    m_model->setMaster(dataSet, keyField, columns);
    // The widths asked for are kept apart from the ones applied, so a font change measures again
    // from them and not from widths already widened.
    m_masterWidths.clear();
    for (const GridColumn& column : columns)
        m_masterWidths.append(column.width);
    applyColumnWidths();
    spanMasterRows({}, 0, m_model->rowCount() - 1);
}

void MasterDetailGrid::setDetail(db::DataSet* dataSet, const QString& linkField,
                                 const QList<GridColumn>& columns) {
    m_model->setDetail(dataSet, linkField, columns);
    m_detailWidths.clear();
    for (const GridColumn& column : m_model->detailColumns())
        m_detailWidths.append(column.width);
    applyColumnWidths();
    spanMasterRows({}, 0, m_model->rowCount() - 1);
}

void MasterDetailGrid::setMasterStyle(const GridStyle& style) {
    m_model->setMasterStyle(style);
    viewport()->update();
}

void MasterDetailGrid::setDetailStyle(const GridStyle& style) {
    m_model->setDetailStyle(style);
    viewport()->update();
}

void MasterDetailModel::setFooterShown(bool shown) {
    beginResetModel();
    // A reset, because every master's number of children changes.
    m_footerShown = shown;
    endResetModel();
}

void MasterDetailGrid::setFooterShown(bool shown) {
    m_model->setFooterShown(shown);
}

void MasterDetailGrid::setDetailOddStyle(const GridStyle& style) {
    m_model->setDetailOddStyle(style);
    viewport()->update();
}

void MasterDetailGrid::applyColumnWidths() {
    // Master cells are drawn 4 px inside either edge of their columns.
    const QList<GridColumn>& masters = m_model->masterColumns();
    const QFontMetricsF metrics(font());
    for (int c = 0; c < masters.size() && c < m_masterWidths.size(); ++c) {
        const QString& widest = masters[c].widest;
        // A master column is widened to fit its widest text plus the 8 px margin: a text of 92.3
        // px gives a width of at least 101.
        m_model->setMasterColumnWidth(
            c,
            std::max(m_masterWidths[c],
                     widest.isEmpty() ? 0 : int(std::ceil(metrics.horizontalAdvance(widest))) + 8));
    }
    // Header and footer rows are bold, so a detail column holds its widest text in bold. The
    // first column also holds the indentation of a detail row (the root's decoration and
    // one level).
    QFont bold = font();
    bold.setBold(true);
    const QList<GridColumn>& columns = m_model->detailColumns();
    // With an indentation of 14 and a decorated root, the first column gets 28 px more.
    const int indent = indentation() * (rootIsDecorated() ? 2 : 1);
    for (int c = 0; c < columns.size() && c < m_detailWidths.size(); ++c)
        setColumnWidth(c, std::max(m_detailWidths[c], cellWidthFor(this, bold, columns[c].widest)) +
                              (c == 0 ? indent : 0));
    header()->setStretchLastSection(false);
}

void MasterDetailGrid::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    // Widths depend on font metrics, so they are measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyColumnWidths();
}

void MasterDetailGrid::spanMasterRows(const QModelIndex& parent, int first, int last) {
    if (parent.isValid())
        return;
    for (int row = first; row <= last; ++row)
        setFirstColumnSpanned(row, {}, true);
}

int MasterDetailGrid::masterCount() const {
    // Reads every master first, so the count is the data set's total.
    m_model->fetchAllMasters();
    return m_model->rowCount();
}

void MasterDetailGrid::expandMaster(int masterRow) {
    // A master row without detail rows has nothing to open.
    if (m_model->fetchMasterTo(masterRow) && m_model->detailRange(masterRow).count > 0)
        expand(m_model->masterIndex(masterRow));
}

void MasterDetailGrid::collapseMaster(int masterRow) {
    collapse(m_model->masterIndex(masterRow));
}

bool MasterDetailGrid::isMasterExpanded(int masterRow) const {
    return isExpanded(m_model->masterIndex(masterRow));
}

void MasterDetailGrid::expandAll() {
    // Master rows only: the detail rows have no level below them.
    setUpdatesEnabled(false);
    // Reading all masters and locating each one's details can read both data sets whole; updates
    // stay off until the end.
    const int count = masterCount();
    for (int row = 0; row < count; ++row)
        expandMaster(row);
    setUpdatesEnabled(true);
}

void MasterDetailGrid::collapseAll() {
    // Collapsing needs no reading, so the view's own collapse is enough.
    QTreeView::collapseAll();
}

int MasterDetailGrid::focusedMasterRow() const {
    return m_model->masterRowOf(currentIndex());
}

int MasterDetailGrid::focusedDetailRow() const {
    return m_model->detailRowOf(currentIndex());
}

void MasterDetailGrid::setFocusedMaster(int masterRow) {
    m_model->fetchMasterTo(masterRow);
    setCurrentIndex(m_model->masterIndex(masterRow));
}

void MasterDetailGrid::setFocusedDetail(int detailRow) {
    const int count = masterCount();
    // Each detailRange may scan further. A detail row that belongs to no group is never found, and
    // the focus is then left where it was.
    for (int master = 0; master < count; ++master) {
        const MasterDetailModel::Range range = m_model->detailRange(master);
        if (detailRow >= range.first && detailRow < range.first + range.count) {
            expandMaster(master);
            setCurrentIndex(m_model->detailIndex(master, detailRow));
            return;
        }
    }
}

db::Decimal MasterDetailGrid::footerSum(int masterRow, const QString& field) const {
    return m_model->footerSum(masterRow, field);
}

void MasterDetailGrid::doItemsLayout() {
    // While held, canFetchMore answers false, so laying out the items reads no further rows.
    m_model->setFetchHeld(true);
    QTreeView::doItemsLayout();
    m_model->setFetchHeld(false);
}

QModelIndex MasterDetailGrid::moveCursor(CursorAction cursorAction,
                                         Qt::KeyboardModifiers modifiers) {
    // The view reads on only when it scrolls to the end; going to the end, or down from the
    // last master row shown, reads what the move needs first.
    if (cursorAction == MoveEnd)
        m_model->fetchAllMasters();
    else if ((cursorAction == MoveDown || cursorAction == MovePageDown ||
              cursorAction == MoveNext) &&
             m_model->masterRowOf(currentIndex()) >= m_model->rowCount() - 1 &&
             m_model->canFetchMore({}))
        m_model->fetchMore({});
    return QTreeView::moveCursor(cursorAction, modifiers);
}

void MasterDetailGrid::followFocus(const QModelIndex& current) {
    const int master = m_model->masterRowOf(current);
    if (master >= 0 && m_model->master() && m_model->master()->isOpen() &&
        !m_model->master()->controlsDisabled())
        m_model->master()->setCurrentRow(master);
    const int detail = m_model->detailRowOf(current);
    // Header and footer rows give -1 and move no detail row.
    if (detail >= 0 && m_model->detail() && m_model->detail()->isOpen() &&
        !m_model->detail()->controlsDisabled())
        m_model->detail()->setCurrentRow(detail);
    emit focusedRowChanged();
}

} // namespace ui
