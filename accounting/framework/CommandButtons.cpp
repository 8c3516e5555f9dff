/*
 * Builds the command pieces the base windows share: addCommand makes an action in the window's
 * list with its hint, picture and optional shortcut, and makeCommandButton gives it a fixed-size
 * glyph button.
 */
#include "CommandButtons.h"

namespace framework {

ui::ActionButton* makeCommandButton(QWidget* parent, const QString& name, QAction* action) {
    auto* button = new ui::ActionButton(parent);
    button->setObjectName(name);
    button->setFixedSize(45, 45);
    button->setIconSize(QSize(32, 32));
    button->setAction(action);
    return button;
}

ui::Action* addCommand(QWidget* window, ui::ActionList* list, const QString& name,
                       const QString& hint, int key, QStyle::StandardPixmap picture) {
    // Resolves the standard picture with the window's own style, then delegates.
    return addCommand(window, list, name, hint, key, window->style()->standardIcon(picture));
}

ui::Action* addCommand(QWidget* window, ui::ActionList* list, const QString& name,
                       const QString& hint, int key, const QIcon& picture) {
    // The list makes the action with its other texts empty; the hint is set only when one is
    // given.
    ui::Action* action = list->add(name, QString(), QString());
    if (!hint.isEmpty())
        action->setHint(hint);
    action->setIcon(picture);
    if (key)
        ui::setWindowShortcut(action, key);
    window->addAction(action);
    return action;
}

} // namespace framework
