#pragma once

#include "CellEditor.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace ui {

class DBGrid;

// Makes the grid's cell editors (a lookup editor for lookup columns) and lets the grid
// decide when their text is stored.
class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(DBGrid* grid);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

    CellEditor* openEditor() const { return m_editor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DBGrid* m_grid;
    mutable QPointer<CellEditor> m_editor;
};

} // namespace ui
