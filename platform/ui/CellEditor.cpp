/*
 * Implements the grid's in-place line editor and its lookup variant. A key goes first to any
 * key-down handler a window installed, then to editorKeyPress, where LookupCellEditor adds F4 to
 * open its drop-down; once markClosing has run, keys reach neither. The lookup editor holds the
 * key it shows or the row chosen in the drop-down, and typedValue turns typed text back into a
 * key, throwing InputError when no row matches.
 */
#include "CellEditor.h"

#include "DBEdits.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ui {

// --- CellEditor ------------------------------------------------------------------------

CellEditor::CellEditor(const QString& columnName, QWidget* parent)
    : QLineEdit(parent)
    , m_columnName(columnName) {
    // With no frame, the editor sits flush in the cell.
    setFrame(false);
}

QVariant CellEditor::typedValue() const {
    return text();
}

bool CellEditor::ownsFocusOf(const QWidget* widget) const {
    return widget == this;
}

void CellEditor::runExit() {
    if (m_exit)
        m_exit();
}

bool CellEditor::event(QEvent* event) {
    // Accepting the override makes Qt deliver these keys to the editor as key presses instead of
    // firing a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc and Enter belong to the cell, never to a command of the window.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    // A handler that returns true consumes the key. Once the editor is closing, neither the
    // handler nor the line edit sees any key.
    if (!m_closing && m_keyDown && m_keyDown(event)) {
        event->accept();
        return;
    }
    if (m_closing)
        return;
    editorKeyPress(event);
}

// --- LookupCellEditor ------------------------------------------------------------------

LookupCellEditor::LookupCellEditor(const QString& columnName, LookupIndex* index,
                                   const QString& displayField,
                                   const QList<LookupListColumn>& dropDown, int dropDownWidth,
                                   QWidget* parent)
    : CellEditor(columnName, parent)
    , m_index(index)
    , m_displayField(displayField)
    , m_dropDown(dropDown)
    , m_dropDownWidth(dropDownWidth) {}

void LookupCellEditor::showKey(const db::Value& key) {
    m_key = key;
    m_keyText = m_index->textOfKey(key, m_displayField);
    setText(m_keyText);
    // The whole text is selected, so typing replaces it.
    selectAll();
}

QVariant LookupCellEditor::typedValue() const {
    const QString typed = text().trimmed();
    // Empty text clears the cell with a null value.
    if (typed.isEmpty())
        return QVariant::fromValue(db::Value());
    // Text left exactly as shown keeps the key already held, with no lookup.
    if (!m_key.isNull() && typed == m_keyText.trimmed())
        return QVariant::fromValue(m_key);
    int row = m_index->rowOfText(m_displayField, typed);
    // A code typed in a description column (or the other way round) picks its row too.
    for (int c = 0; row < 0 && c < m_dropDown.size(); ++c)
        row = m_index->rowOfText(m_dropDown[c].field, typed);
    if (row < 0)
        throw InputError(QStringLiteral("'%1' no figura en la lista.").arg(typed));
    return QVariant::fromValue(m_index->keyAt(row));
}

bool LookupCellEditor::ownsFocusOf(const QWidget* widget) const {
    return widget == this || (m_popup && widget && m_popup->isAncestorOf(widget)) ||
           widget == m_popup;
}

void LookupCellEditor::showDropDown() {
    // The popup and its list are built on the first opening and reused afterwards.
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setObjectName(QStringLiteral("dropDown"));
        m_popup->setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(1, 1, 1, 1);
        m_list = new LookupList(m_popup);
        m_list->setObjectName(QStringLiteral("dropDownList"));
        m_list->setModel(new LookupListModel(m_index, m_dropDown, m_list));
        m_list->applyColumns(m_dropDown);
        if (m_dropDownWidth > 0)
            m_list->setMinimumWidth(0); // the drop-down's own width holds
        layout->addWidget(m_list);
        m_list->installEventFilter(this);
        m_popup->installEventFilter(this);
        connect(m_list, &QAbstractItemView::clicked, this,
                [this](const QModelIndex& index) { choose(index.row()); });
    }
    // When the text names no row, typedValue throws, and the list then opens on the row matched by
    // the display field alone, or on none.
    int row = -1;
    try {
        row = m_index->rowOfKey(typedValue().value<db::Value>());
    } catch (const InputError&) {
        row = m_index->rowOfText(m_displayField, text());
    }
    // With no fixed width, the width is the list's minimum plus the layout's two one-pixel
    // margins.
    const int width = m_dropDownWidth > 0 ? m_dropDownWidth : m_list->minimumWidth() + 2;
    m_popup->setFixedWidth(width);
    m_popup->resize(width, 200);
    // The popup opens just below the editor, placed in screen coordinates.
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    if (row >= 0)
        m_list->setCurrentIndex(m_list->model()->index(row, 0));
    m_list->setFocus(Qt::PopupFocusReason);
}

void LookupCellEditor::closeDropDown() {
    if (m_popup && m_popup->isVisible())
        m_popup->hide();
    // Focus returns to the editor even when the popup was already hidden.
    setFocus(Qt::PopupFocusReason);
}

bool LookupCellEditor::isDroppedDown() const {
    return m_popup && m_popup->isVisible();
}

void LookupCellEditor::choose(int row) {
    // A negative row, as when the list has no current row, keeps the key and text and only closes
    // the list.
    if (row >= 0) {
        m_key = m_index->keyAt(row);
        m_keyText = m_index->textAt(row, m_displayField);
        setText(m_keyText);
        selectAll();
    }
    closeDropDown();
}

bool LookupCellEditor::eventFilter(QObject* watched, QEvent* event) {
    // Keys in the list or its frame are caught here, before the list handles them.
    if (event->type() == QEvent::KeyPress && (watched == m_list || watched == m_popup)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_F4) {
            closeDropDown();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose(m_list->currentIndex().row());
            return true;
        }
    }
    return CellEditor::eventFilter(watched, event);
}

void LookupCellEditor::editorKeyPress(QKeyEvent* event) {
    // Only F4 with no modifier opens the list; every other key goes to the line edit.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        showDropDown();
        return;
    }
    CellEditor::editorKeyPress(event);
}

} // namespace ui
