/*
 * Keeps two lookup combos over one list on the same row, one showing a code and the other a
 * description. Each combo gets a table-view drop-down. Any change of a combo's current index calls
 * follow, which moves the other combo by row with its signals blocked, so the move does not bounce
 * back. setListSource hands the list to both combos and then rewrites their models with code and
 * description side by side. It does this again after each open, close, post or delete of the list.
 */
#include "LookupPair.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace ui {

LookupPair::LookupPair(DBLookupCombo* code, DBLookupCombo* description, QObject* parent)
    : QObject(parent)
    , m_code(code)
    , m_description(description) {
    for (DBLookupCombo* combo : {m_code, m_description}) {
        // The view is created with the combo as its parent before setView hands it over.
        auto* view = new QTableView(combo);
        view->horizontalHeader()->hide();
        view->verticalHeader()->hide();
        view->setShowGrid(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->horizontalHeader()->setStretchLastSection(true);
        combo->setView(view);
        view->setMinimumWidth(300);
        // Fires on programmatic changes too, unless the combo's signals are blocked, as they are
        // in showBothColumns and follow.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { follow(combo); });
    }
}

void LookupPair::setListSource(db::DataSet* list, const QString& keyField, const QString& codeField,
                               const QString& descriptionField) {
    m_list = list;
    m_keyField = keyField;
    m_codeField = codeField;
    m_descriptionField = descriptionField;
    // Connections to the previous list are dropped, so its changes no longer rewrite these combos.
    for (const auto& connection : std::as_const(m_listConnections))
        disconnect(connection);
    m_listConnections.clear();
    m_code->setListSource(list, keyField, codeField);
    m_description->setListSource(list, keyField, descriptionField);
    // Connected after the combos, so each runs once its combo has filled itself.
    if (list) {
        for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterClose,
                            &db::DataSet::afterPost, &db::DataSet::afterDelete})
            m_listConnections.append(connect(list, signal, this, [this] {
                showBothColumns(m_code, 0);
                showBothColumns(m_description, 1);
            }));
    }
    showBothColumns(m_code, 0);
    showBothColumns(m_description, 1);
}

void LookupPair::showBothColumns(DBLookupCombo* combo, int shownColumn) {
    // The combo filled one row per list row; its drop-down shows code and description
    // side by side, and the combo itself the column it stands for.
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    // Nothing is rewritten unless the model is a QStandardItemModel, the list is open and both
    // fields are present.
    if (!model || !m_list || !m_list->isOpen())
        return;
    const db::Field* code = m_list->findField(m_codeField);
    const db::Field* description = m_list->findField(m_descriptionField);
    if (!code || !description)
        return;
    const QSignalBlocker blocker(combo);
    // The row shown is saved here and set again after the rewrite, while signals stay blocked, so
    // the pair does not follow itself.
    const int current = combo->currentIndex();
    // Bounded by both counts, so no row is added that the combo did not fill itself.
    for (int row = 0; row < model->rowCount() && row < m_list->recordCount(); ++row) {
        model->setItem(row, 0, new QStandardItem(m_list->valueAt(row, code->index()).toString()));
        model->setItem(row, 1,
                       new QStandardItem(m_list->valueAt(row, description->index()).toString()));
    }
    combo->setModelColumn(shownColumn);
    combo->setCurrentIndex(current);
    // Only a QTableView drop-down gets its code column sized to its contents; any other view the
    // combo has by then is left as it is.
    if (auto* view = qobject_cast<QTableView*>(combo->view()))
        view->resizeColumnToContents(0);
}

int LookupPair::rowOf(const db::Value& key) const {
    // The combos list the rows of the list data set in its order.
    if (key.isNull() || !m_list || !m_list->isOpen())
        return -1;
    const db::Field* field = m_list->findField(m_keyField);
    if (!field)
        return -1;
    // Values are compared with == row by row, so each look-up scans the list; a null key, a closed
    // list or a missing key field gives -1.
    for (int row = 0; row < m_list->recordCount(); ++row)
        if (m_list->valueAt(row, field->index()) == key)
            return row;
    return -1;
}

void LookupPair::setKey(const db::Value& key) {
    m_code->setCurrentIndex(rowOf(key));
    // Called directly as well, so the other combo follows and keyChanged is emitted even when the
    // code combo's index did not change.
    follow(m_code);
}

void LookupPair::follow(DBLookupCombo* changed) {
    DBLookupCombo* other = changed == m_code ? m_description : m_code;
    // The row is found again from the changed combo's key rather than taken from its index.
    const int row = rowOf(changed->selectedKey());
    if (other->currentIndex() != row) {
        const QSignalBlocker blocker(other);
        other->setCurrentIndex(row);
    }
    // Emitted on every call, whether or not the other combo moved.
    emit keyChanged();
}

} // namespace ui
