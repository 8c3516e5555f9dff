#pragma once

#include "platform/ui/ActionList.h"
#include "platform/ui/KeyShortcuts.h"

#include <QStyle>

// The glyph buttons and commands the base windows share.
namespace framework {

// A 45 x 45 glyph button bound to a command, named name.
ui::ActionButton* makeCommandButton(QWidget* parent, const QString& name, QAction* action);

// A command of the window with a hint, an optional function-key shortcut (0: none) and
// a picture; added to the window so its shortcut works wherever the focus is.
ui::Action* addCommand(QWidget* window, ui::ActionList* list, const QString& name,
                       const QString& hint, int key, const QIcon& picture);
// The same with the style's picture.
ui::Action* addCommand(QWidget* window, ui::ActionList* list, const QString& name,
                       const QString& hint, int key, QStyle::StandardPixmap picture);

} // namespace framework
