#include "LookupCombo.h"

namespace ui {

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
          }) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] {
        m_link.userChanged();
        m_link.updateRecord();
    });
}

void DBLookupCombo::setListSource(db::DataSet* list, const QString& keyField,
                                  const QString& listField) {
    for (const auto& connection : std::as_const(m_listConnections))
        disconnect(connection);
    m_listConnections.clear();
    m_list = list;
    m_keyField = keyField;
    m_listField = listField;
    if (list) {
        for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterClose,
                            &db::DataSet::afterPost, &db::DataSet::afterDelete})
            m_listConnections.append(connect(list, signal, this, &DBLookupCombo::fill));
    }
    fill();
}

void DBLookupCombo::fill() {
    const QSignalBlocker blocker(this);
    clear();
    m_keys.clear();
    if (m_list && m_list->isOpen()) {
        const db::Field* key = m_list->findField(m_keyField);
        const db::Field* text = m_list->findField(m_listField);
        if (key && text) {
            for (int row = 0; row < m_list->recordCount(); ++row) {
                m_keys.append(m_list->valueAt(row, key->index()));
                addItem(m_list->valueAt(row, text->index()).toString());
            }
        }
    }
    m_link.reload();
}

void DBLookupCombo::showField() {
    const QSignalBlocker blocker(this);
    const db::Field* field = m_link.field();
    const db::Value value = field ? field->value() : db::Value();
    setCurrentIndex(value.isNull() ? -1 : static_cast<int>(m_keys.indexOf(value)));
}

db::Value DBLookupCombo::selectedKey() const {
    const int index = currentIndex();
    return index >= 0 && index < m_keys.size() ? m_keys[index] : db::Value();
}

} // namespace ui
