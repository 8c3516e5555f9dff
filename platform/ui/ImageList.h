#pragma once

#include <QIcon>
#include <QList>

namespace ui {

// Pictures addressed by index, shared by the commands of an action list. One icon holds
// the picture in every size it is drawn at (32 x 32 on the command bar, 16 x 16 in menus).
class ImageList {
public:
    int add(const QIcon& icon) {
        m_icons.append(icon);
        return static_cast<int>(m_icons.size() - 1);
    }
    // A null icon for an index out of range (no picture).
    QIcon icon(int index) const {
        return index >= 0 && index < m_icons.size() ? m_icons[index] : QIcon();
    }
    int count() const { return static_cast<int>(m_icons.size()); }

private:
    QList<QIcon> m_icons;
};

} // namespace ui
