/*
 * Implements the tick list on QListWidget items. Each item's optional id is stored under a role of
 * its own, read back by id and collected by checkedIds.
 */
#include "CheckListBox.h"

namespace ui {

namespace {
// A separate role keeps the id apart from the text and check-state data Qt stores.
constexpr int IdRole = Qt::UserRole + 1;
}

CheckListBox::CheckListBox(QWidget* parent)
    : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void CheckListBox::addItem(const QString& text, std::optional<int> id) {
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    // New items start unticked, and an item given no id stores nothing under IdRole.
    item->setCheckState(Qt::Unchecked);
    if (id)
        item->setData(IdRole, *id);
}

std::optional<int> CheckListBox::id(int row) const {
    const QListWidgetItem* found = item(row);
    // A row out of range and an item without an id both yield no id.
    if (!found || !found->data(IdRole).isValid())
        return std::nullopt;
    return found->data(IdRole).toInt();
}

bool CheckListBox::isChecked(int row) const {
    const QListWidgetItem* found = item(row);
    // A row out of range reads as unticked, and setChecked ignores it.
    return found && found->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int row, bool checked) {
    if (QListWidgetItem* found = item(row))
        found->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::setAllChecked(bool checked) {
    for (int row = 0; row < count(); ++row)
        setChecked(row, checked);
}

// For example, if rows 0 to 2 are ticked and row 0 is a placeholder without an id, checkedIds(0)
// and checkedIds(1) both return the ids of rows 1 and 2.
QList<int> CheckListBox::checkedIds(int first) const {
    QList<int> ids;
    for (int row = first; row < count(); ++row)
        if (const auto value = id(row); value && isChecked(row))
            ids.append(*value);
    return ids;
}

} // namespace ui
