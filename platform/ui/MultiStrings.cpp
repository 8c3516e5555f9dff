/*
 * Finds items by a linear, case-insensitive name scan and joins an item's lines into one text,
 * ending each line with lineBreak.
 */
#include "MultiStrings.h"

namespace ui {

int MultiStrings::indexOf(const QString& name) const {
    for (int i = 0; i < count(); ++i) {
        if (m_items[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// An item with no lines yields an empty text and still returns true.
bool MultiStrings::textAt(int index, QString& text) const {
    if (index < 0 || index >= count())
        return false;
    QString joined;
    for (const QString& line : m_items[index].lines)
        joined += line + lineBreak();
    text = joined;
    return true;
}

bool MultiStrings::textOf(const QString& name, QString& text) const {
    return textAt(indexOf(name), text);
}

} // namespace ui
