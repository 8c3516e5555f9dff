#pragma once

#include "LookupList.h"

#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>

#include <functional>

class QFrame;

namespace ui {

// The in-place editor of one grid cell. Its key-down and exit handlers are plain
// functions that a window may wrap when the grid announces the editor: read the grid's
// own handler, install one of its own that does its work and then calls the grid's (or
// consumes the key by not calling it).
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    // Returns true when the key was consumed (the editor does not handle it further).
    using KeyDownHandler = std::function<bool(QKeyEvent*)>;
    // Runs when the editor is left with its text already stored in the field.
    using ExitHandler = std::function<void()>;

    CellEditor(const QString& columnName, QWidget* parent);

    QString columnName() const { return m_columnName; }
    // The grid cell being edited (an index of the grid's model).
    QModelIndex cellIndex() const { return m_cellIndex; }
    void setCellIndex(const QModelIndex& index) { m_cellIndex = index; }

    KeyDownHandler keyDownHandler() const { return m_keyDown; }
    void setKeyDownHandler(KeyDownHandler handler) { m_keyDown = std::move(handler); }
    ExitHandler exitHandler() const { return m_exit; }
    void setExitHandler(ExitHandler handler) { m_exit = std::move(handler); }

    // What the cell stores: the text, or for a lookup the key it picks. Throws InputError
    // for text the cell cannot take.
    virtual QVariant typedValue() const;
    // A widget of the editor's own (its drop-down) has the keyboard.
    virtual bool ownsFocusOf(const QWidget* widget) const;

    // The grid is done with the editor: no handler runs any more.
    void markClosing() { m_closing = true; }
    bool isClosing() const { return m_closing; }
    void runExit();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The editor's own handling of a key no handler consumed.
    virtual void editorKeyPress(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }

private:
    QString m_columnName;
    QPersistentModelIndex m_cellIndex;
    KeyDownHandler m_keyDown;
    ExitHandler m_exit;
    bool m_closing = false;
};

// The editor of a lookup cell: the text typed is a code or the first letters of a
// description, which picks a row of the list; F4 opens the list (its columns side by
// side), where Enter or a click chooses and Esc closes it again. The cell stores the
// chosen row's key, never the typed text.
class LookupCellEditor : public CellEditor {
    Q_OBJECT
public:
    LookupCellEditor(const QString& columnName, LookupIndex* index, const QString& displayField,
                     const QList<LookupListColumn>& dropDown, int dropDownWidth, QWidget* parent);

    // Shows the row of a key, as the cell opens.
    void showKey(const db::Value& key);
    QVariant typedValue() const override;
    bool ownsFocusOf(const QWidget* widget) const override;

    void showDropDown();
    void closeDropDown();
    bool isDroppedDown() const;
    LookupList* dropDownList() const { return m_list; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void editorKeyPress(QKeyEvent* event) override;

private:
    void choose(int row);

    LookupIndex* m_index;
    QString m_displayField;
    QList<LookupListColumn> m_dropDown;
    int m_dropDownWidth;
    QFrame* m_popup = nullptr;
    LookupList* m_list = nullptr;
    db::Value m_key;   // the key shown or chosen
    QString m_keyText; // the text shown for it; typing over it picks anew
};

} // namespace ui
