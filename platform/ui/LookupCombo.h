#pragma once

#include "DBEdits.h"
#include "LookupList.h"

#include <QComboBox>
#include <QPointer>

namespace ui {

// A lookup box: shows one field of the rows of a list data set and stands for the chosen
// row's key. Bound to a field (setDataSource/setDataField) it stores the key there and
// follows the field; unbound it keeps the key itself (key, setKey, keyChanged). The
// drop-down may show several list columns side by side (setDropDownColumns). Finding the
// shown row goes through a key index, so following a large data set stays cheap, and a
// box in a hidden window catches up only when it is shown again. In the open list, Tab and
// Shift+Tab take the highlighted row as Enter does and then move on as from the closed box.
class DBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    void setDataField(const QString& field) { m_link.setFieldName(field); }
    void setListSource(db::DataSet* list, const QString& keyField, const QString& listField);
    // The drop-down's columns (one of them normally the shown field) and its width.
    void setDropDownColumns(const QList<LookupListColumn>& columns, int width = 0);
    FieldLink& link() { return m_link; }
    // A box that may stand for no row (an optional reference): its list starts with an
    // empty choice, and Delete, Backspace and Ctrl+Del empty it. Off by default, where a
    // value is needed and those keys do nothing.
    void setEmptyAllowed(bool allowed);
    bool isEmptyAllowed() const { return m_emptyAllowed; }
    LookupIndex* index() const { return m_index; }

    // Key of the row shown; null when none is.
    db::Value selectedKey() const;
    // Unbound use: the key shown, and showing another one. Setting the key never emits
    // keyChanged, so two boxes that follow each other's choice do not echo.
    db::Value key() const { return m_link.field() ? selectedKey() : m_key; }
    void setKey(const db::Value& key);

    void showPopup() override;

signals:
    // The user chose a row (by the list or by keys).
    void keyChanged(const db::Value& key);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The user's choice of the row shown: into the field, and announced.
    void choose();
    // Tab or Shift+Tab pressed in the open list.
    void leaveList(const QKeyEvent* tab);
    // The box's row of a list row (-1: none), after the empty choice when there is one.
    int boxRow(int listRow) const;
    int firstListRow() const { return m_emptyAllowed ? 1 : 0; }
    void fill();
    void showField();
    bool isInHiddenWindow() const;

    FieldLink m_link;
    LookupIndex* m_index;
    QString m_listField;
    QList<LookupListColumn> m_dropDown;
    int m_dropDownWidth = 0;
    LookupList* m_view = nullptr;
    db::Value m_key; // unbound: the key shown, kept while the list is read again
    bool m_stale = false;
    bool m_emptyAllowed = false;
};

} // namespace ui
