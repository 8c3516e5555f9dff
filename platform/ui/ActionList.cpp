/*
 * Keeps a window's commands in the order they were added; each is parented to the list and shares
 * its images.
 */
#include "ActionList.h"

namespace ui {

ActionList::ActionList(QObject* parent)
    : QObject(parent) {}

Action* ActionList::add(const QString& name, const QString& category, const QString& caption) {
    // Every action gets the same image list, and the list, as its parent, deletes it.
    auto* action = new Action(name, category, caption, &m_images, this);
    m_actions.append(action);
    return action;
}

Action* ActionList::action(const QString& name) const {
    // This is a linear search, so with duplicate names the first one added wins; it returns
    // nullptr when no name matches.
    for (Action* action : m_actions)
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void ActionList::setCategoryEnabled(const QString& category, bool enabled) {
    for (Action* action : m_actions)
        if (action->category() == category)
            action->setCommandEnabled(enabled);
}

} // namespace ui
