#pragma once

#include <QListWidget>

#include <optional>

namespace ui {

// A list of items that each carry a tick and, optionally, an integer id (a placeholder
// item such as "SIN CATEGORIZAR" carries none). Space or a click on the box ticks an item.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void addItem(const QString& text, std::optional<int> id = std::nullopt);
    std::optional<int> id(int row) const;

    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // Ticks or unticks every item (the "Todos" and "Ninguno" buttons of a dialog).
    void setAllChecked(bool checked);
    // The ids of the ticked items from row first on, in list order; items without an id
    // are left out.
    QList<int> checkedIds(int first = 0) const;
};

} // namespace ui
