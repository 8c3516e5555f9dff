#pragma once

#include "LookupCombo.h"

namespace ui {

// Two unbound lookup combos over one list that always show the same row: one shows a
// code, the other a description, and choosing in either makes the other follow. Both
// drop down a list of the two columns, code and description, without header or grid
// lines, 300 pixels wide. Neither
// is bound to a field; the pair hands out the key of the row shown.
//
//     ui::LookupPair desde(cbxCodigoCuentaDesde, cbxCuentaDesde);
//     desde.setListSource(dtsCuentas, "ID_CUENTA", "CODIGO", "DESCRIPCION");
//     desde.setKey(idPrimeraCuenta);
//     QString codigo = desde.code();
class LookupPair : public QObject {
    Q_OBJECT
public:
    LookupPair(DBLookupCombo* code, DBLookupCombo* description, QObject* parent = nullptr);

    DBLookupCombo* codeCombo() const { return m_code; }
    DBLookupCombo* descriptionCombo() const { return m_description; }

    void setListSource(db::DataSet* list, const QString& keyField, const QString& codeField,
                       const QString& descriptionField);

    // Both combos show the row of key; a key the list does not hold shows none.
    void setKey(const db::Value& key);
    db::Value key() const { return m_code->selectedKey(); }
    // The text the code combo shows.
    QString code() const { return m_code->currentText(); }

    // The other combo of the pair takes the row that changed shows.
    void follow(DBLookupCombo* changed);

signals:
    void keyChanged();

private:
    int rowOf(const db::Value& key) const;
    // Code and description in a combo's drop-down list, after the combo filled itself.
    void showBothColumns(DBLookupCombo* combo, int shownColumn);

    DBLookupCombo* m_code;
    DBLookupCombo* m_description;
    QPointer<db::DataSet> m_list;
    QString m_keyField;
    QString m_codeField;
    QString m_descriptionField;
    QList<QMetaObject::Connection> m_listConnections;
};

} // namespace ui
