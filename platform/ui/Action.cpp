/*
 * Implements Action's setters, which keep its own fields and the QAction state in step.
 */
#include "Action.h"

#include "ImageList.h"

namespace ui {

Action::Action(const QString& name, const QString& category, const QString& caption,
               const ImageList* images, QObject* parent)
    : QAction(caption, parent)
    , m_category(category)
    , m_images(images) {
    // The name becomes the objectName, which ActionList::action searches by.
    setObjectName(name);
}

void Action::setHint(const QString& hint) {
    m_hint = hint;
    setToolTip(hint);
    setStatusTip(hint);
}

void Action::setImageIndex(int index) {
    m_imageIndex = index;
    // Without an image list, the icon is cleared.
    setIcon(m_images ? m_images->icon(index) : QIcon());
}

void Action::setCommandEnabled(bool enabled) {
    // setEnabled runs on every call, but the signal fires only when the command state actually
    // changes.
    setEnabled(enabled);
    if (enabled == m_commandEnabled)
        return;
    m_commandEnabled = enabled;
    emit commandEnabledChanged(enabled);
}

} // namespace ui
