#include "DBGrid.h"

#include "platform/db/Error.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSortFilterProxyModel>

namespace ui {

namespace {

constexpr int SortRole = Qt::UserRole + 2;

// Text as a cell editor takes it: the display text, with no separators to type over.
QString editText(const db::Value& value) {
    return value.isDate() ? value.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                          : value.toString();
}

} // namespace

// --- GridModel -------------------------------------------------------------------------

GridModel::GridModel(db::DataSet* dataSet, QObject* parent)
    : db::DataSetModel(dataSet, parent) {}

void GridModel::setGridColumns(const QList<GridColumn>& columns) {
    m_columns = columns;
    QStringList fields;
    for (const GridColumn& column : columns)
        fields.append(column.field);
    setColumns(fields);
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_columns.size())
        return db::DataSetModel::data(index, role);
    const GridColumn& column = m_columns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        if (column.kind == GridColumn::Kind::Check)
            return {};
        return db::DataSetModel::data(index, role);
    case Qt::CheckStateRole:
        if (column.kind != GridColumn::Kind::Check)
            return {};
        return db::DataSetModel::data(index, ValueRole).value<db::Value>().toInt() == 1
                   ? Qt::Checked
                   : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    case Qt::EditRole:
        return editText(db::DataSetModel::data(index, ValueRole).value<db::Value>());
    case SortRole:
        return db::DataSetModel::data(index, Qt::EditRole);
    default:
        return db::DataSetModel::data(index, role);
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && section >= 0 && section < m_columns.size()) {
        if (role == Qt::DisplayRole)
            return m_columns[section].caption;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return db::DataSetModel::headerData(section, orientation, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_editable && index.column() < m_columns.size() && m_columns[index.column()].editable &&
        m_columns[index.column()].kind == GridColumn::Kind::Text)
        result |= Qt::ItemIsEditable;
    return result;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    db::DataSet* ds = dataSet();
    const QString text = value.toString();
    if (ds->currentRow() != index.row())
        ds->setCurrentRow(index.row());
    db::Field& field = ds->field(fieldName(index.column()));
    if (text == editText(field.value()))
        return true; // nothing typed: the row stays as it was
    if (!ds->isEditing())
        ds->edit();
    if (text.isEmpty()) {
        field.clear();
    } else if (field.type() == db::FieldType::Integer) {
        bool ok = false;
        const qlonglong number = text.toLongLong(&ok);
        if (!ok)
            throw db::DatabaseError(
                QStringLiteral("'%1' no es un número entero válido.").arg(text));
        field.setValue(db::Value(number));
    } else {
        field.setValue(text);
    }
    return true;
}

// --- GridCellDelegate ------------------------------------------------------------------

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    const auto* model = qobject_cast<const GridModel*>(index.model());
    if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(index.model()))
        model = qobject_cast<const GridModel*>(proxy->sourceModel());
    if (model && model->dataSet()) {
        const QModelIndex source =
            index.model() == model
                ? index
                : static_cast<const QSortFilterProxyModel*>(index.model())->mapToSource(index);
        if (const db::Field* field =
                model->dataSet()->findField(model->fieldName(source.column()))) {
            // Only the kind of value is held back here; widths and rules are the database's.
            if (field->type() == db::FieldType::Integer)
                editor->setValidator(new QIntValidator(editor));
        }
    }
    editor->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) &
                         Qt::AlignHorizontal_Mask);
    m_editor = editor;
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A key that opened the editor arrives after this and is typed over the selected text.
    auto* line = static_cast<QLineEdit*>(editor);
    line->setText(index.data(Qt::EditRole).toString());
    line->selectAll();
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                    const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// --- GridFooter ------------------------------------------------------------------------

class GridFooter : public QWidget {
public:
    explicit GridFooter(DBGrid* grid)
        : QWidget(grid)
        , m_grid(grid) {
        setObjectName(QStringLiteral("footer"));
        hide();
    }

    QStringList texts;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        const QList<GridColumn>& columns =
            m_grid->gridModel() ? m_grid->gridModel()->gridColumns() : QList<GridColumn>();
        for (int c = 0; c < texts.size() && c < columns.size(); ++c) {
            const QRect cell(m_grid->columnViewportPosition(c) + 2, 0, m_grid->columnWidth(c) - 4,
                             height());
            painter.drawText(cell, int(columns[c].alignment), texts[c]);
        }
    }

private:
    DBGrid* m_grid;
};

// --- DBGrid ----------------------------------------------------------------------------

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new GridCellDelegate(this))
    , m_footer(new GridFooter(this)) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(m_delegate);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_footer,
            qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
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
    setModel(nullptr);
    delete m_proxy;
    delete m_model;
    m_proxy = nullptr;
    m_model = nullptr;
    db::DataSet* ds = dataSet();
    if (!ds)
        return;
    m_model = new GridModel(ds, this);
    m_model->setGridColumns(m_columns);
    m_model->setEditable(m_editable);
    m_proxy = new QSortFilterProxyModel(this);
    m_proxy->setSortRole(SortRole);
    m_proxy->setSourceModel(m_model);
    setModel(m_proxy);
    for (int c = 0; c < m_columns.size(); ++c)
        setColumnWidth(c, m_columns[c].width);
    m_connections.append(
        connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &DBGrid::followView));
    m_connections.append(connect(ds, &db::DataSet::currentChanged, this, &DBGrid::followDataSet));
    m_connections.append(connect(ds, &db::DataSet::stateChanged, this, &DBGrid::followDataSet));
    followDataSet();
}

int DBGrid::columnOfField(const QString& field) const {
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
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
    if (m_model)
        m_model->setEditable(editable);
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    setEditTriggers(editable ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void DBGrid::setFocusedColumn(const QString& field) {
    const int column = columnOfField(field);
    if (column < 0 || !m_proxy)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row()
                                             : (dataSet() ? viewRow(dataSet()->currentRow()) : -1);
    if (row < 0)
        return;
    m_syncing = true;
    selectionModel()->setCurrentIndex(m_proxy->index(row, column),
                                      QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

QString DBGrid::focusedField() const {
    const int column = currentIndex().column();
    return column >= 0 && column < m_columns.size() ? m_columns[column].field : QString();
}

void DBGrid::setFooterVisible(bool visible) {
    m_footer->setVisible(visible);
    updateGeometries();
}

bool DBGrid::isFooterVisible() const {
    return !m_footer->isHidden();
}

void DBGrid::setFooterText(int column, const QString& text) {
    while (m_footer->texts.size() <= column)
        m_footer->texts.append(QString());
    m_footer->texts[column] = text;
    m_footer->update();
}

QString DBGrid::footerText(int column) const {
    return m_footer->texts.value(column);
}

DBGrid::HitArea DBGrid::hitTest(const QPoint& position) const {
    if (horizontalHeader()->isVisible() && horizontalHeader()->geometry().contains(position))
        return HitArea::Header;
    if (isFooterVisible() && m_footer->geometry().contains(position))
        return HitArea::Footer;
    if (viewport()->geometry().contains(position)) {
        const QPoint local = viewport()->mapFrom(this, position);
        return indexAt(local).isValid() ? HitArea::Cell : HitArea::None;
    }
    return HitArea::None;
}

int DBGrid::viewRow(int dataSetRow) const {
    if (!m_proxy || dataSetRow < 0 || dataSetRow >= m_model->rowCount())
        return -1;
    return m_proxy->mapFromSource(m_model->index(dataSetRow, 0)).row();
}

int DBGrid::dataSetRow(int viewRow) const {
    if (!m_proxy || viewRow < 0 || viewRow >= m_proxy->rowCount())
        return -1;
    return m_proxy->mapToSource(m_proxy->index(viewRow, 0)).row();
}

void DBGrid::followDataSet() {
    db::DataSet* ds = dataSet();
    if (m_syncing || !ds || !m_proxy)
        return;
    const int row = viewRow(ds->currentRow());
    m_syncing = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        if (m_editable && ds->state() == db::DataSet::State::Insert &&
            currentIndex().row() != row) {
            // A new row starts in its first cell.
            column = 0;
            while (column + 1 < m_columns.size() && !m_columns[column].editable)
                ++column;
        }
        const QModelIndex index = m_proxy->index(row, qMax(0, column));
        if (index != currentIndex())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         (m_editable ? QItemSelectionModel::NoUpdate
                                                                     : QItemSelectionModel::Rows));
        scrollTo(index);
    }
    m_syncing = false;
}

void DBGrid::followView(const QModelIndex& current, const QModelIndex& previous) {
    db::DataSet* ds = dataSet();
    if (m_syncing || !ds || !ds->isOpen() || !current.isValid())
        return;
    const int row = dataSetRow(current.row());
    if (row == ds->currentRow())
        return;
    try {
        ds->setCurrentRow(row); // posts a row being edited first
    } catch (...) {
        // The row could not be left: the grid stays on it.
        m_syncing = true;
        selectionModel()->setCurrentIndex(
            previous.isValid() ? previous : m_proxy->index(viewRow(ds->currentRow()), 0),
            QItemSelectionModel::ClearAndSelect |
                (m_editable ? QItemSelectionModel::NoUpdate : QItemSelectionModel::Rows));
        m_syncing = false;
        throw;
    }
}

void DBGrid::commitOpenEditor() {
    if (QWidget* editor = m_delegate->openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void DBGrid::moveToNextCell() {
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    for (int c = current.column() + 1; c < m_columns.size(); ++c) {
        if (m_columns[c].editable) {
            setCurrentIndex(m_proxy->index(current.row(), c));
            return;
        }
    }
    // Past the last cell: the row is left, which posts it.
    int first = 0;
    while (first + 1 < m_columns.size() && !m_columns[first].editable)
        ++first;
    if (current.row() + 1 < m_proxy->rowCount()) {
        setCurrentIndex(m_proxy->index(current.row() + 1, first));
    } else if (db::DataSet* ds = dataSet(); ds && ds->isEditing()) {
        ds->post();
        setCurrentIndex(m_proxy->index(current.row(), first));
    }
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (m_editable) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitOpenEditor();
            moveToNextCell();
            event->accept();
            return;
        case Qt::Key_Escape:
            if (m_delegate->openEditor())
                break;
            if (db::DataSet* ds = dataSet(); ds && ds->isEditing()) {
                ds->cancel();
                event->accept();
                return;
            }
            event->ignore();
            return;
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
        m_lastMouse = widget->mapTo(this, static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() == QEvent::MouseButtonDblClick &&
            watched == horizontalHeader()->viewport()) {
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
    const int height = verticalHeader()->defaultSectionSize() + 2;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    const QRect area = viewport()->geometry();
    m_footer->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
}

} // namespace ui
