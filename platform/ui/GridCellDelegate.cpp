/*
 * Builds the editor for each cell edit of a DBGrid: a LookupCellEditor for a lookup column that
 * has a lookup index, otherwise a plain CellEditor held to the field's integer type or text
 * length. It reads the grid's columns and lookups directly and remembers the one open editor, so
 * openEditor can return it until Qt destroys it. Storing the text and reacting to lost focus are
 * handed back to the grid (storeEditor, editorFocusLost); the delegate never writes the model
 * itself.
 */
#include "GridCellDelegate.h"

#include "DBGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QIntValidator>

namespace ui {

GridCellDelegate::GridCellDelegate(DBGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid) {}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex& index) const {
    const int column = index.column();
    // The grid's column list is indexed by the model column as is, so it must match the model's
    // columns one to one.
    const GridColumn& config = m_grid->m_columns[column];
    CellEditor* editor = nullptr;
    // A lookup column with no lookup index (null at that column, or beyond the list) falls back to
    // the plain editor.
    if (config.kind == GridColumn::Kind::Lookup && m_grid->m_lookups.value(column)) {
        editor = new LookupCellEditor(config.columnName(), m_grid->m_lookups[column],
                                      config.lookup.displayField, config.lookup.dropDown,
                                      config.lookup.dropDownWidth, parent);
    } else {
        editor = new CellEditor(config.columnName(), parent);
        // A column whose field the data set lacks gets no validator and no length limit; a text
        // size of 0 also means no limit.
        if (const db::Field* field = m_grid->dataSet()->findField(config.field)) {
            // Only the kind of value is held back here; rules are the database's.
            if (field->type() == db::FieldType::Integer)
                editor->setValidator(new QIntValidator(editor));
            else if (field->type() == db::FieldType::Text && field->size() > 0)
                editor->setMaxLength(field->size());
        }
    }
    editor->setObjectName(QStringLiteral("cellEditor"));
    editor->setCellIndex(index);
    // Only the horizontal part of the column's alignment is passed to the editor.
    editor->setAlignment(config.alignment & Qt::AlignHorizontal_Mask);
    // Recorded before the grid prepares the editor, so openEditor already returns it during
    // prepareEditor.
    m_editor = editor;
    m_grid->prepareEditor(editor);
    return editor;
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A key that opened the editor arrives after this and is typed over the selected text.
    if (auto* lookup = qobject_cast<LookupCellEditor*>(editor)) {
        // A lookup editor gets the stored key (ValueRole), not the shown text.
        lookup->showKey(index.data(db::DataSetModel::ValueRole).value<db::Value>());
        return;
    }
    // createEditor makes only CellEditor and LookupCellEditor, so any editor reaching here is a
    // plain CellEditor used as a line edit.
    auto* line = static_cast<QLineEdit*>(editor);
    // The model's edit text, e.g. an amount as "1234,56" with the decimal comma.
    line->setText(index.data(Qt::EditRole).toString());
    line->selectAll();
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex&) const {
    // Qt stores an open editor this way when the mouse picks another cell.
    if (auto* cell = qobject_cast<CellEditor*>(editor); cell && !cell->isClosing())
        m_grid->storeEditor(cell);
}

void GridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Cleared only when it is the editor being destroyed, so a newer editor opened meanwhile stays
    // remembered.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// For cell editors the base filter is bypassed entirely, so Qt's own commit on Tab and close on
// focus-out do not run for them.
bool GridCellDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<CellEditor*>(watched);
    if (!editor)
        return QStyledItemDelegate::eventFilter(watched, event);
    // Keys are the editor's handlers' business; the delegate only watches the focus.
    if (event->type() == QEvent::FocusOut && !editor->isClosing()) {
        // Focus loss counts only when focus moved to another widget of the grid's window that is
        // not part of the editor, or to no widget at all; focus moving to a popup or another
        // window keeps the editor open.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* now = QApplication::focusWidget();
        const bool elsewhereInWindow = now && now->window() == m_grid->window();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !editor->ownsFocusOf(now) && (elsewhereInWindow || !now))
            m_grid->editorFocusLost(editor);
    }
    // Always false, so the editor still receives every event, focus-out included.
    return false;
}

} // namespace ui
