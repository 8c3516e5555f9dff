#include "LookupPair.h"

#include <QAbstractItemView>

namespace ui {

LookupPair::LookupPair(DBLookupCombo* code, DBLookupCombo* description, QObject* parent)
    : QObject(parent)
    , m_code(code)
    , m_description(description) {
    for (DBLookupCombo* combo : {m_code, m_description}) {
        combo->view()->setMinimumWidth(300);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { follow(combo); });
    }
}

void LookupPair::setListSource(db::DataSet* list, const QString& keyField, const QString& codeField,
                               const QString& descriptionField) {
    m_list = list;
    m_keyField = keyField;
    m_code->setListSource(list, keyField, codeField);
    m_description->setListSource(list, keyField, descriptionField);
}

int LookupPair::rowOf(const db::Value& key) const {
    // The combos list the rows of the list data set in its order.
    if (key.isNull() || !m_list || !m_list->isOpen())
        return -1;
    const db::Field* field = m_list->findField(m_keyField);
    if (!field)
        return -1;
    for (int row = 0; row < m_list->recordCount(); ++row)
        if (m_list->valueAt(row, field->index()) == key)
            return row;
    return -1;
}

void LookupPair::setKey(const db::Value& key) {
    m_code->setCurrentIndex(rowOf(key));
    follow(m_code);
}

void LookupPair::follow(DBLookupCombo* changed) {
    DBLookupCombo* other = changed == m_code ? m_description : m_code;
    const int row = rowOf(changed->selectedKey());
    if (other->currentIndex() != row) {
        const QSignalBlocker blocker(other);
        other->setCurrentIndex(row);
    }
    emit keyChanged();
}

} // namespace ui
