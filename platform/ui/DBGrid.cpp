/*
 * Shows a data set's rows in a table view through a GridModel wrapped by a QSortFilterProxyModel,
 * both rebuilt by bindDataSet when the source or the column list changes. The view's current cell
 * and the data set's current row follow each other through followDataSet and followView, and
 * m_syncing keeps each from echoing the other back. Cell editors are stored through the model on
 * leaving, or abandoned unstored once marked closing. Footer sums are marked dirty on every data
 * change and computed at most once per event loop pass. Application-wide focus changes switch
 * between row and cell selection and raise gridEnter and gridExit.
 */
#include "DBGrid.h"

#include "CellEditor.h"
#include "DBEdits.h"
#include "ErrorMessages.h"
#include "GridFooter.h"
#include "MessageService.h"

#include "platform/db/Error.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTimer>

#include <cmath>

namespace ui {

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent) {
    // The children are made once every member holds its value: parenting them sends the
    // grid events that its event() and eventFilter() answer from those members.
    m_delegate = new GridCellDelegate(this);
    m_footer = new GridFooter(this);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is editable until setEditable turns triggers on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setItemDelegate(m_delegate);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed rows of one height; the footer's height is taken from it as well.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    // Header clicks do nothing until setSortable.
    horizontalHeader()->setSectionsClickable(false);
    // Both filters feed m_lastMouse; the header's also raises dblClick, since its double clicks
    // never reach mouseDoubleClickEvent.
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    // The footer draws one cell per column, so it is repainted whenever column widths or the
    // horizontal scroll change.
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer,
            qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    // Sorting keeps the focused row: it is shown again wherever it went.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        // Deferred so it runs after the view has re-sorted for the same signal, when the current
        // row is at its new place.
        QTimer::singleShot(0, this, [this] {
            if (currentIndex().isValid())
                scrollTo(currentIndex());
        });
    });
    // Kept so the destructor can cut it first.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &DBGrid::focusChanged);
}

DBGrid::~DBGrid() {
    // ~QWidget moves the focus out of the grid and its cell editor; by then this is no
    // longer a DBGrid, so neither the application-wide signal nor the editor's focus
    // handling may reach it. A cell editor that goes with the grid stores nothing.
    disconnect(m_focusConnection);
    // Marked closing, so closing it stores nothing into a model being destroyed.
    if (CellEditor* editor = m_delegate->openEditor())
        editor->markClosing();
}

void DBGrid::setDataSource(DataSource* source) {
    m_source = source;
    bindDataSet();
}

void DBGrid::setColumns(const QList<GridColumn>& columns) {
    m_columns = columns;
    bindDataSet();
}

void DBGrid::bindDataSet() {
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The view lets go of the proxy before the proxy and model are deleted.
    setModel(nullptr);
    delete m_proxy;
    delete m_model;
    // Columns over one list share an index: each is deleted once.
    const QSet<LookupIndex*> indexes(m_lookups.cbegin(), m_lookups.cend());
    qDeleteAll(indexes);
    m_lookups.clear();
    m_proxy = nullptr;
    m_model = nullptr;
    // Also repaints through its timer, so a grid left without a data set shows an empty footer.
    invalidateFooter();
    db::DataSet* ds = dataSet();
    if (!ds)
        return;
    for (const GridColumn& column : std::as_const(m_columns)) {
        LookupIndex* lookup = nullptr;
        if (column.kind == GridColumn::Kind::Lookup && column.lookup.list) {
            // Columns over the same list share one index.
            for (int c = 0; c < m_lookups.size() && !lookup; ++c) {
                if (m_lookups[c] && m_lookups[c]->list() == column.lookup.list &&
                    m_lookups[c]->keyField() == column.lookup.keyField)
                    lookup = m_lookups[c];
            }
            if (!lookup) {
                lookup = new LookupIndex(this);
                lookup->setList(column.lookup.list, column.lookup.keyField);
            }
        }
        // Appended even when null, so entry c always belongs to column c.
        m_lookups.append(lookup);
    }
    m_model = new GridModel(ds, this);
    m_model->setGridColumns(m_columns, m_lookups);
    m_model->setEditable(m_editable);
    m_model->setRowStyles(m_oddStyle, m_evenStyle);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSortRole(GridModel::SortRole);
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    for (int c = 0; c < m_columns.size(); ++c)
        setColumnWidth(c, std::max(m_columns[c].width, minimumColumnWidth(c)));
    applyColumnVisibility();
    // These connections are dropped by the next bindDataSet; the ones made in the constructor
    // stay.
    m_connections.append(
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DBGrid::followView));
    m_connections.append(connect(selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
                                 [this](const QModelIndex& current, const QModelIndex& previous) {
                                     emit focusedColumnChanged(columnName(current.column()),
                                                               columnName(previous.column()));
                                 }));
    m_connections.append(connect(ds, &db::DataSet::currentChanged, this, &DBGrid::followDataSet));
    m_connections.append(connect(ds, &db::DataSet::stateChanged, this, &DBGrid::followDataSet));
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterClose,
                        &db::DataSet::afterCancel, &db::DataSet::dataReset})
        m_connections.append(connect(ds, signal, this, &DBGrid::invalidateFooter));
    for (auto signal :
         {&db::DataSet::rowInserted, &db::DataSet::rowRemoved, &db::DataSet::rowChanged})
        m_connections.append(connect(ds, signal, this, &DBGrid::invalidateFooter));
    m_connections.append(connect(ds, &db::DataSet::fieldChanged, this, &DBGrid::invalidateFooter));
    // Puts the current cell on the data set's current row from the start.
    followDataSet();
}

// A column name wins over a field name; both ignore case, and -1 means neither matched.
int DBGrid::columnOf(const QString& nameOrField) const {
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].columnName().compare(nameOrField, Qt::CaseInsensitive) == 0)
            return c;
    }
    return columnOfField(nameOrField);
}

int DBGrid::columnOfField(const QString& field) const {
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString DBGrid::columnName(int column) const {
    return column >= 0 && column < m_columns.size() ? m_columns[column].columnName() : QString();
}

void DBGrid::setSortable(bool sortable) {
    horizontalHeader()->setSectionsClickable(sortable);
    horizontalHeader()->setSortIndicatorShown(sortable);
    // No column is sorted until the user clicks one: the rows keep the data set's order.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(sortable);
}

void DBGrid::setEditable(bool editable) {
    m_editable = editable;
    // Only an editable grid switches to cell selection while it holds the focus.
    m_selectionFollowsFocus = editable;
    if (m_model)
        m_model->setEditable(editable);
    // Whole rows are highlighted unless the grid is editable and focused.
    setRowSelection(!editable || !m_hasFocus);
    applyEditTriggers();
}

void DBGrid::setAlwaysShowEditor(bool always) {
    m_alwaysShowEditor = always;
    applyEditTriggers();
}

void DBGrid::applyEditTriggers() {
    EditTriggers triggers = NoEditTriggers;
    if (m_editable)
        triggers = AnyKeyPressed | EditKeyPressed;
    if (m_editable && m_alwaysShowEditor)
        triggers |= CurrentChanged;
    setEditTriggers(triggers);
}

void DBGrid::setRowSelection(bool rows) {
    setSelectionBehavior(rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // The current cell is selected again, so the highlight matches the new behaviour at once.
    if (selectionModel() && currentIndex().isValid())
        selectionModel()->select(
            currentIndex(), QItemSelectionModel::ClearAndSelect |
                                (rows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

bool DBGrid::isRowSelection() const {
    return selectionBehavior() == QAbstractItemView::SelectRows;
}

void DBGrid::setOddRowStyle(const GridStyle& style) {
    m_oddStyle = style;
    if (m_model)
        m_model->setRowStyles(m_oddStyle, m_evenStyle);
    viewport()->update();
}

void DBGrid::setEvenRowStyle(const GridStyle& style) {
    m_evenStyle = style;
    if (m_model)
        m_model->setRowStyles(m_oddStyle, m_evenStyle);
    viewport()->update();
}

void DBGrid::setInactiveSelectionStyle(const GridStyle& style) {
    // Only valid colours are set, so an empty style leaves the palette's own.
    QPalette colors = palette();
    if (style.background.isValid())
        colors.setColor(QPalette::Inactive, QPalette::Highlight, style.background);
    if (style.text.isValid())
        colors.setColor(QPalette::Inactive, QPalette::HighlightedText, style.text);
    setPalette(colors);
}

void DBGrid::setFocusedColumn(const QString& nameOrField) {
    const int column = columnOf(nameOrField);
    if (column < 0 || !m_proxy)
        return;
    // Without a current cell, the data set's current row is used in view order.
    const int row = currentIndex().isValid() ? currentIndex().row()
                                             : (dataSet() ? viewRow(dataSet()->currentRow()) : -1);
    if (row < 0)
        return;
    // A cell editor that cannot store keeps the focus where it is.
    if (CellEditor* editor = cellEditor(); editor && !leaveEditor(editor))
        return;
    // Same row, other column: the data set must not be moved.
    m_syncing = true;
    selectionModel()->setCurrentIndex(
        m_proxy->index(row, column),
        QItemSelectionModel::ClearAndSelect |
            (isRowSelection() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
    m_syncing = false;
}

QString DBGrid::focusedColumnName() const {
    return columnName(currentIndex().column());
}

QString DBGrid::focusedField() const {
    const int column = currentIndex().column();
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

CellEditor* DBGrid::cellEditor() const {
    CellEditor* editor = m_delegate->openEditor();
    // An editor already marked closing is treated as gone, so nothing stores it twice.
    return editor && !editor->isClosing() ? editor : nullptr;
}

CellEditor* DBGrid::openCellEditor() {
    // edit() may open nothing, for a read-only column, so the result can still be null.
    if (!cellEditor() && currentIndex().isValid())
        edit(currentIndex());
    return cellEditor();
}

bool DBGrid::closeCellEditor(bool store) {
    CellEditor* editor = cellEditor();
    if (!editor)
        return true;
    // Returns false only when storing failed; the editor then stays open with what was typed.
    if (store)
        return leaveEditor(editor);
    abandonEditor(editor);
    return true;
}

void DBGrid::bestFitColumns(int extra) {
    for (int c = 0; c < m_columns.size(); ++c) {
        if (isColumnHidden(c))
            continue;
        resizeColumnToContents(c);
        // extra is added to the fitted width, then the minimum applies.
        setColumnWidth(c, std::max(columnWidth(c) + extra, minimumColumnWidth(c)));
    }
}

int DBGrid::minimumColumnWidth(int column) const {
    if (column < 0 || column >= m_columns.size())
        return 0;
    // cellWidthFor turns the column's widest setting into pixels for this font.
    const int width = cellWidthFor(this, font(), m_columns[column].widest);
    // A cell ends one pixel short of its column where the grid line runs.
    const int cells = width > 0 && showGrid() ? width + 1 : width;
    // Example: cells 60 wide with the grid shown need 61; a caption needing 75 makes it 75.
    return std::max(cells, captionWidth(column));
}

int DBGrid::captionWidth(int column) const {
    const QHeaderView* header = horizontalHeader();
    const QString& caption = m_columns[column].caption;
    if (caption.isEmpty() || header->isHidden())
        return 0;
    // The style draws a header's text this far inside either edge of its section.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // Example: a caption advancing 40.3 pixels rounds up to 41; with a margin of 3 that gives 41 +
    // 6 + 1 = 48.
    return int(std::ceil(QFontMetricsF(header->font()).horizontalAdvance(caption))) + 2 * margin +
           1;
}

void DBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange && event->type() != QEvent::StyleChange)
        return;
    // A font or style change only widens columns that now fall below their minimum; wider ones
    // stay.
    for (int c = 0; c < m_columns.size() && model(); ++c)
        if (columnWidth(c) < minimumColumnWidth(c))
            setColumnWidth(c, minimumColumnWidth(c));
}

void DBGrid::applyColumnVisibility() {
    for (int c = 0; c < m_columns.size(); ++c)
        setColumnHidden(c, !m_columns[c].visible);
    m_footer->update();
}

void DBGrid::setColumnVisible(const QString& nameOrField, bool visible) {
    const int column = columnOf(nameOrField);
    if (column < 0)
        return;
    // Kept in m_columns too, so a later bindDataSet shows the column the same way.
    m_columns[column].visible = visible;
    setColumnHidden(column, !visible);
    m_footer->update();
}

void DBGrid::setColumnCaption(const QString& nameOrField, const QString& caption) {
    const int column = columnOf(nameOrField);
    if (column < 0)
        return;
    m_columns[column].caption = caption;
    // The model gets the caption for its header.
    if (m_model)
        m_model->setCaption(column, caption);
    // A title typed at run time shows whole, as the design's captions do.
    if (model() && columnWidth(column) < minimumColumnWidth(column))
        setColumnWidth(column, minimumColumnWidth(column));
}

QString DBGrid::columnCaption(const QString& nameOrField) const {
    const int column = columnOf(nameOrField);
    return column < 0 ? QString() : m_columns[column].caption;
}

bool DBGrid::isColumnVisible(const QString& nameOrField) const {
    const int column = columnOf(nameOrField);
    return column >= 0 && !isColumnHidden(column);
}

int DBGrid::topRow() const {
    // rowAt(0) is the view row at the top of the viewport; -1 when there is none.
    return dataSetRow(rowAt(0));
}

void DBGrid::setTopRow(int row) {
    const int shown = viewRow(row);
    // With per-item scrolling the scroll value counts rows, so this makes that row the top one.
    if (shown >= 0)
        verticalScrollBar()->setValue(shown);
}

void DBGrid::setFooterVisible(bool visible) {
    m_footer->setVisible(visible);
    // Relayouts the viewport so the footer can take its strip below it.
    updateGeometries();
}

bool DBGrid::isFooterVisible() const {
    return !m_footer->isHidden();
}

void DBGrid::invalidateFooter() {
    // Dirty is set in every case, so footerSum recomputes on demand even when no timer runs.
    m_footerDirty = true;
    if (m_footerQueued)
        return;
    bool anySum = false;
    for (const GridColumn& column : std::as_const(m_columns))
        anySum = anySum || column.footerSum;
    if (!anySum)
        return;
    // Many changes in a row cost one sum, computed once the event loop is idle.
    m_footerQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_footerQueued = false;
        // A footerSum call in between may already have computed it.
        if (m_footerDirty)
            computeFooter();
        m_footer->update();
        emit footerChanged();
    });
}

void DBGrid::computeFooter() const {
    // Const and called from const getters; m_sums and m_footerDirty are its cache.
    m_footerDirty = false;
    m_sums.clear();
    db::DataSet* ds = dataSet();
    for (const GridColumn& column : std::as_const(m_columns)) {
        if (!column.footerSum) {
            // One entry per column, empty for columns without a sum, so the index matches the
            // column.
            m_sums.append(std::nullopt);
            continue;
        }
        const db::Field* field = ds && ds->isOpen() ? ds->findField(column.field) : nullptr;
        // A decimal field keeps its scale; any other field, or none, sums at scale 2.
        const int scale = field && field->type() == db::FieldType::Decimal ? field->scale() : 2;
        db::Decimal sum = db::Decimal::fromInteger(0, scale);
        if (field) {
            const int index = field->index();
            const int rows = ds->recordCount();
            // Every row the data set holds is summed, in its own order; null values are skipped.
            for (int row = 0; row < rows; ++row) {
                const db::Value value = ds->valueAt(row, index);
                if (!value.isNull())
                    sum += value.toDecimal();
            }
        }
        m_sums.append(sum);
    }
}

db::Decimal DBGrid::footerSum(const QString& nameOrField) const {
    // A column list changed since the last sum gives a different count, which also forces a new
    // one.
    if (m_footerDirty || m_sums.size() != m_columns.size())
        computeFooter();
    const int column = columnOf(nameOrField);
    // value() gives an empty optional for -1, and a column without a sum holds one too, both
    // ending as a zero at scale 2.
    const std::optional<db::Decimal> sum = m_sums.value(column);
    return sum ? *sum : db::Decimal::fromInteger(0, 2);
}

QString DBGrid::footerText(int column) const {
    if (column >= 0 && column < m_columns.size() && m_columns[column].footerSum)
        return systemFormat(m_columns[column].footerFormat)
            .format(footerSum(m_columns[column].columnName()));
    // Other columns show free text from setFooterText, or nothing.
    return m_footer->texts.value(column);
}

void DBGrid::setFooterText(int column, const QString& text) {
    // Pads with empty texts up to the column.
    while (m_footer->texts.size() <= column)
        m_footer->texts.append(QString());
    m_footer->texts[column] = text;
    m_footer->update();
}

QRect DBGrid::footerCellRect(const QString& nameOrField) const {
    const int column = columnOf(nameOrField);
    if (column < 0 || isColumnHidden(column) || !isFooterVisible())
        return {};
    const QRect footer = m_footer->geometry();
    // In grid coordinates; columnViewportPosition includes the horizontal scroll, so the rect
    // follows the column.
    return QRect(footer.left() + columnViewportPosition(column), footer.top(), columnWidth(column),
                 footer.height());
}

DBGrid::HitArea DBGrid::hitTest(const QPoint& position) const {
    // position is in the grid's own coordinates, as m_lastMouse is.
    if (horizontalHeader()->isVisible() && horizontalHeader()->geometry().contains(position))
        return HitArea::Header;
    if (isFooterVisible() && m_footer->geometry().contains(position))
        return HitArea::Footer;
    if (viewport()->geometry().contains(position)) {
        const QPoint local = viewport()->mapFrom(this, position);
        // The viewport below the last row is no cell.
        return indexAt(local).isValid() ? HitArea::Cell : HitArea::None;
    }
    return HitArea::None;
}

int DBGrid::hitColumn(const QPoint& position) const {
    if (hitTest(position) == HitArea::None)
        return -1;
    // Only x is used, so header and footer positions give their column too; columnAt gives -1 past
    // the last column.
    return columnAt(position.x() - viewport()->geometry().left());
}

int DBGrid::viewRow(int dataSetRow) const {
    // Both mappings give -1 outside the model or without one.
    if (!m_proxy || dataSetRow < 0 || dataSetRow >= m_model->rowCount())
        return -1;
    return m_proxy->mapFromSource(m_model->index(dataSetRow, 0)).row();
}

int DBGrid::dataSetRow(int viewRow) const {
    if (!m_proxy || viewRow < 0 || viewRow >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

int DBGrid::firstEditableColumn() const {
    int column = 0;
    // Stops at the last column even when that one is not editable. Example: a read-only column
    // then an editable one gives 1; all read-only gives the last index; no columns gives 0.
    while (column + 1 < m_columns.size() && (!m_columns[column].editable || isColumnHidden(column)))
        ++column;
    return column;
}

bool DBGrid::editsCell(int column, int viewRow) const {
    const GridColumn& c = m_columns[column];
    // editableInRow, when set, decides per data set row.
    return c.editable && !isColumnHidden(column) &&
           (!c.editableInRow || c.editableInRow(dataSetRow(viewRow)));
}

void DBGrid::followDataSet() {
    db::DataSet* ds = dataSet();
    // Skipped while the view is what moves the data set, or a change made here would come back.
    if (m_syncing || !ds || !m_proxy)
        return;
    const int row = viewRow(ds->currentRow());
    m_syncing = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        if (m_editable && ds->state() == db::DataSet::State::Insert && currentIndex().row() != row)
            column = firstEditableColumn(); // a new row starts in its first cell
        const QModelIndex index = m_proxy->index(row, qMax(0, column));
        // Set only when it differs, so no currentChanged is raised for nothing; the row is
        // scrolled into view in any case.
        if (index != currentIndex())
            selectionModel()->setCurrentIndex(
                index,
                QItemSelectionModel::ClearAndSelect |
                    (isRowSelection() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        scrollTo(index);
    }
    m_syncing = false;
}

void DBGrid::followView(const QModelIndex& current, const QModelIndex& previous) {
    db::DataSet* ds = dataSet();
    // Changes made here while syncing, or without an open data set, move nothing.
    if (m_syncing || !ds || !ds->isOpen() || !current.isValid())
        return;
    const int row = dataSetRow(current.row());
    // Moving between columns of one row leaves the data set alone.
    if (row == ds->currentRow())
        return;
    try {
        // Posting the row being left reports its state before the data set has moved: the
        // view, already on the new row, must not follow that back to the old one.
        m_syncing = true;
        ds->setCurrentRow(row); // posts a row being edited first
        m_syncing = false;
    } catch (...) {
        // The row could not be left: the grid stays on it. An editor already opened on the
        // row not reached goes unstored (storing it would try the same post again).
        if (CellEditor* editor = cellEditor();
            editor && dataSetRow(editor->cellIndex().row()) == row) {
            editor->markClosing();
            // Marked closing first, so closing it does not try to store.
            closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        }
        m_syncing = true;
        // Back to the cell left, or to the first cell of the data set's current row; syncing keeps
        // this from moving the data set again.
        selectionModel()->setCurrentIndex(
            previous.isValid() ? previous : m_proxy->index(viewRow(ds->currentRow()), 0),
            QItemSelectionModel::ClearAndSelect |
                (isRowSelection() ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        m_syncing = false;
        throw;
    }
}

// --- the cell editor's life ----------------------------------------------------------------

void DBGrid::prepareEditor(CellEditor* editor) {
    // Keys the editor does not take itself come here first.
    editor->setKeyDownHandler(
        [this, editor](QKeyEvent* event) { return gridKeyDown(editor, event); });
    editor->setExitHandler([this, editor] {
        // Closing marks it first, so the close does not store again.
        editor->markClosing();
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    });
    emit cellEditorPrepared(editor);
}

bool DBGrid::storeEditor(CellEditor* editor) {
    // The editor's own cell: when the mouse picks another cell, that one is current already.
    const QModelIndex index = editor->cellIndex();
    if (!index.isValid() || !m_proxy)
        return false;
    try {
        // Goes through the proxy to the model row of the editor's cell.
        m_model->setData(m_proxy->mapToSource(index), editor->typedValue(), Qt::EditRole);
    } catch (const os::Error& error) {
        // The cell keeps what was typed, so it can be mended.
        MessageService::error(window(), ErrorMessages::forUser(error));
        // Only os::Error is caught and shown here; other exceptions go on to the caller.
        return false;
    }
    return true;
}

bool DBGrid::leaveEditor(CellEditor* editor) {
    if (editor->isClosing())
        return true;
    // A store that fails leaves the editor open and returns false, and callers then keep the focus
    // on it.
    if (!storeEditor(editor))
        return false;
    editor->runExit(); // the grid's own exit handler closes the editor
    // Whatever exit handler was run, a successful leave always ends with the editor closing.
    if (!editor->isClosing()) {
        editor->markClosing();
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

void DBGrid::abandonEditor(CellEditor* editor) {
    editor->markClosing();
    // Reverting discards what was typed; the focus goes back to the grid, not elsewhere.
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    setFocus(Qt::OtherFocusReason);
}

void DBGrid::editorFocusLost(CellEditor* editor) {
    if (!leaveEditor(editor))
        QTimer::singleShot(0, editor, [editor] { editor->setFocus(Qt::OtherFocusReason); });
}

bool DBGrid::gridKeyDown(CellEditor* editor, QKeyEvent* event) {
    // Ctrl, Alt and other modifiers leave the key to the editor.
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A failed store keeps the editor open, and the key is still consumed.
        if (leaveEditor(editor)) {
            setFocus(Qt::OtherFocusReason);
            moveToNextCell();
        }
        return true;
    case Qt::Key_Escape:
        abandonEditor(editor);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (leaveEditor(editor)) {
            setFocus(Qt::OtherFocusReason);
            // A fresh press of the same key goes to the table view's own handling, which moves the
            // current cell and, through followView, the data set row.
            QKeyEvent move(QEvent::KeyPress, event->key(), event->modifiers());
            QTableView::keyPressEvent(&move);
        }
        return true;
    default:
        return false; // typed into the cell, the keypad's signs included
    }
}

void DBGrid::moveToNextCell() {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    // Example: from column 1 with columns 2 and 3 editable, the next cell is column 2.
    for (int c = current.column() + 1; c < m_columns.size(); ++c) {
        if (editsCell(c, current.row())) {
            setCurrentIndex(m_proxy->index(current.row(), c));
            return;
        }
    }
    // Past the last cell: the row is left, which posts it.
    const int first = firstEditableColumn();
    // Leaving for the next row is what posts the row just left.
    if (current.row() + 1 < m_proxy->rowCount()) {
        setCurrentIndex(m_proxy->index(current.row() + 1, first));
        return;
    }
    db::DataSet* ds = dataSet();
    if (!ds)
        return;
    if (ds->isEditing())
        ds->post();
    // Read only now: a step after the post may have switched appending off.
    if (m_appending) {
        ds->append();
        // The appended row is located through viewRow, since sorting may place it anywhere.
        setCurrentIndex(m_proxy->index(viewRow(ds->currentRow()), first));
    } else {
        // Without appending, the last row stays current and goes back to its first editable cell.
        setCurrentIndex(m_proxy->index(current.row(), first));
    }
}

bool DBGrid::containsWidget(const QWidget* widget) const {
    // Covers the cell editor and every other child of the grid.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == this)
            return true;
    }
    return false;
}

void DBGrid::focusChanged(QWidget*, QWidget* now) {
    if (!now)
        return; // the application lost the keyboard: nothing moved inside the window
    const bool inside = containsWidget(now);
    if (!inside && now->window() != window())
        return; // a message box or another window: the grid is not left
    // Only changes between inside and outside count; moves within the grid raise nothing.
    if (inside == m_hasFocus)
        return;
    m_hasFocus = inside;
    if (m_selectionFollowsFocus)
        setRowSelection(!inside);
    if (inside)
        emit gridEnter();
    else
        emit gridExit();
    // With the grid itself focused, the editor opens on entry and not only on a cell change.
    if (inside && m_alwaysShowEditor && m_editable && hasFocus() && currentIndex().isValid())
        edit(currentIndex());
}

bool DBGrid::escapeGoesToWindow() const {
    // Esc goes to the window only with that option on, no open editor and no row in edit or
    // insert.
    if (!m_idleEscapeToWindow || cellEditor())
        return false;
    const db::DataSet* ds = dataSet();
    return !ds || !ds->isEditing();
}

bool DBGrid::event(QEvent* event) {
    if (m_editable && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !escapeGoesToWindow()) {
        // Accepting the override makes Esc arrive as a key press here instead of firing a window
        // shortcut.
        event->accept(); // Esc belongs to the grid, not to a command of the window
        return true;
    }
    return QTableView::event(event);
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (m_editable) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A failed store keeps the editor and the cell.
            if (CellEditor* editor = cellEditor(); editor && !leaveEditor(editor)) {
                event->accept();
                return;
            }
            moveToNextCell();
            event->accept();
            return;
        case Qt::Key_Escape:
            if (escapeGoesToWindow()) {
                event->ignore();
                return;
            }
            // The editor is dropped first; a second Esc then cancels the row.
            if (CellEditor* editor = cellEditor())
                abandonEditor(editor);
            else if (db::DataSet* ds = dataSet(); ds && ds->isEditing())
                ds->cancel();
            event->accept(); // never the window's own Esc
            return;
        case Qt::Key_F4:
            if (event->modifiers() == Qt::NoModifier && currentIndex().isValid() &&
                m_columns.value(currentIndex().column()).kind == GridColumn::Kind::Lookup) {
                // qobject_cast gives null when the editor that opened is not a lookup editor, and
                // then only the editor is opened.
                if (auto* lookup = qobject_cast<LookupCellEditor*>(openCellEditor()))
                    lookup->showDropDown();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Plus:
        case Qt::Key_Asterisk:
        case Qt::Key_Minus:
            // The keypad's command keys belong to the window, not to the cell.
            if (event->modifiers() & Qt::KeypadModifier) {
                event->ignore();
                return;
            }
            break;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Stored in grid coordinates, as the event filter stores it, before the base class handles the
    // click.
    m_lastMouse = viewport()->mapTo(this, event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* widget = static_cast<QWidget*>(watched);
        // Each watched widget maps its own position, so m_lastMouse always holds grid coordinates.
        m_lastMouse = widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::MouseButtonDblClick &&
            watched == horizontalHeader()->viewport()) {
            // The header's own handling runs first, then dblClick.
            const bool handled = QTableView::eventFilter(watched, event);
            emit dblClick();
            return handled;
        }
        break;
    }
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

void DBGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (m_footer->isHidden())
        return;
    // Example: rows 22 pixels high give a footer 24 high.
    const int height = verticalHeader()->defaultSectionSize() + 2;
    const QMargins margins = viewportMargins();
    // Changing the margins lays the view out again, so they are set only when they differ.
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect area = viewport()->geometry();
    // The footer sits just under the viewport, in the bottom margin kept for it.
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
}

} // namespace ui
