#include "LookupCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace ui {

namespace {

// The keys that move the focus (QWidget::event's own test): Tab and Shift+Tab, no Ctrl or Alt.
bool isTab(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

DBLookupCombo::DBLookupCombo(QWidget* parent)
    : QComboBox(parent)
    , m_link(
          this, [this] { showField(); },
          [this] {
              const db::Value key = selectedKey();
              if (key.isNull())
                  m_link.field()->clear();
              else
                  m_link.field()->setValue(key);
          })
    , m_index(new LookupIndex(this)) {
    setEditable(false);
    connect(m_index, &LookupIndex::listChanged, this, &DBLookupCombo::fill);
    connect(this, &QComboBox::activated, this, &DBLookupCombo::choose);
}

void DBLookupCombo::choose() {
    m_link.userChanged();
    m_link.updateRecord();
    m_key = selectedKey();
    emit keyChanged(m_key);
}

void DBLookupCombo::showPopup() {
    // The open list is a window of its own and has the keyboard: a Tab there moves the focus
    // only within that window, which holds nothing else, and never reaches this box. The view
    // may have been replaced since the last opening (a pair sets its own): watched anew.
    view()->installEventFilter(this);
    QComboBox::showPopup();
}

bool DBLookupCombo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == view() &&
        isTab(static_cast<QKeyEvent*>(event))) {
        leaveList(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void DBLookupCombo::leaveList(const QKeyEvent* tab) {
    // As Enter in the list: close it, then take the highlighted row, announced even when it
    // is the row shown. Nothing highlighted takes nothing.
    const QModelIndex highlighted = view()->currentIndex();
    hidePopup();
    if (highlighted.isValid() && highlighted.flags().testFlag(Qt::ItemIsEnabled)) {
        const int row = highlighted.row();
        setCurrentIndex(row);
        emit activated(row);
        emit textActivated(itemText(row));
    }
    // Then the same key to the closed box, which moves the focus as it does for Tab.
    QKeyEvent again(QEvent::KeyPress, tab->key(), tab->modifiers(), tab->text(),
                    tab->isAutoRepeat(), tab->count());
    QApplication::sendEvent(this, &again);
}

void DBLookupCombo::setEmptyAllowed(bool allowed) {
    if (allowed == m_emptyAllowed)
        return;
    m_emptyAllowed = allowed;
    fill();
}

int DBLookupCombo::boxRow(int listRow) const {
    if (listRow < 0)
        return m_emptyAllowed ? 0 : -1;
    return listRow + firstListRow();
}

void DBLookupCombo::keyPressEvent(QKeyEvent* event) {
    const bool emptying = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (!m_emptyAllowed || !emptying) {
        QComboBox::keyPressEvent(event);
        return;
    }
    event->accept();
    if (key().isNull())
        return;
    setCurrentIndex(boxRow(-1));
    choose();
}

void DBLookupCombo::setListSource(db::DataSet* list, const QString& keyField,
                                  const QString& listField) {
    m_listField = listField;
    m_index->setList(list, keyField); // refills
}

void DBLookupCombo::setDropDownColumns(const QList<LookupListColumn>& columns, int width) {
    m_dropDown = columns;
    m_dropDownWidth = width;
    if (!m_view) {
        m_view = new LookupList(this);
        setView(m_view);
    }
    fill();
}

void DBLookupCombo::fill() {
    const QSignalBlocker blocker(this);
    clear();
    // The model's columns: the drop-down's, with the shown field among them.
    QList<LookupListColumn> columns = m_dropDown;
    int shownColumn = -1;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns[c].field.compare(m_listField, Qt::CaseInsensitive) == 0)
            shownColumn = c;
    }
    if (shownColumn < 0) {
        columns.prepend({QString(), m_listField, 100});
        shownColumn = 0;
    }
    auto* model = qobject_cast<QStandardItemModel*>(this->model());
    setModelColumn(shownColumn);
    const int rows = m_index->rowCount();
    const int first = firstListRow();
    if (model && rows + first > 0) {
        model->setColumnCount(int(columns.size()));
        model->setRowCount(rows + first);
        for (int row = 0; row < rows; ++row) {
            for (int c = 0; c < columns.size(); ++c)
                model->setItem(row + first, c,
                               new QStandardItem(m_index->textAt(row, columns[c].field)));
        }
    }
    if (m_view) {
        // A shown field that is not one of the drop-down's columns is kept out of sight.
        const int offset = int(columns.size() - m_dropDown.size());
        m_view->setColumnHidden(0, offset > 0);
        m_view->applyColumns(m_dropDown, m_dropDownWidth, offset);
    }
    if (m_link.field())
        m_link.reload();
    else
        setCurrentIndex(boxRow(m_index->rowOfKey(m_key)));
}

bool DBLookupCombo::isInHiddenWindow() const {
    // Only a window that was shown and then hidden (an editor kept for its next use);
    // one never shown yet is being set up, and shows its values at once.
    const QWidget* w = window();
    return w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void DBLookupCombo::showField() {
    if (isInHiddenWindow()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    const QSignalBlocker blocker(this);
    const db::Field* field = m_link.field();
    setCurrentIndex(boxRow(field ? m_index->rowOfKey(field->value()) : -1));
}

bool DBLookupCombo::event(QEvent* event) {
    if (event->type() == QEvent::Show && m_stale)
        showField();
    return QComboBox::event(event);
}

void DBLookupCombo::setKey(const db::Value& key) {
    const QSignalBlocker blocker(this);
    m_key = key;
    setCurrentIndex(boxRow(m_index->rowOfKey(key)));
}

db::Value DBLookupCombo::selectedKey() const {
    return m_index->keyAt(currentIndex() - firstListRow());
}

} // namespace ui
