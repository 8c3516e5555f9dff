#pragma once

#include "DBEdits.h"

#include <QComboBox>
#include <QPointer>

namespace ui {

// A combo that stores a key into a field and shows the matching row of a list data set:
// the list offers the list field of every row, the field receives the key field of the
// chosen one.
class DBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    void setDataField(const QString& field) { m_link.setFieldName(field); }
    void setListSource(db::DataSet* list, const QString& keyField, const QString& listField);
    FieldLink& link() { return m_link; }

    // Key of the row shown; null when none is.
    db::Value selectedKey() const;

private:
    void fill();
    void showField();

    FieldLink m_link;
    QPointer<db::DataSet> m_list;
    QString m_keyField;
    QString m_listField;
    QList<db::Value> m_keys;
    QList<QMetaObject::Connection> m_listConnections;
};

} // namespace ui
