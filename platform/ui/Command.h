#pragma once

#include <QAbstractButton>
#include <QAction>

#include <functional>
#include <utility>

namespace ui {

// Runs work the user started (a command, a button). An error it raises is shown in the
// standard error box and nothing escapes, so the window that ran it stays usable; returns
// whether work ended without one.
bool runReportingErrors(const std::function<void()>& work);

// Triggers action and tells whether its command ended without an error box.
bool triggerCommand(QAction* action);

// Connects a command to its handler through runReportingErrors: an exception never leaves
// the slot, whichever control (menu, button, shortcut) triggered the command.
template <typename Handler>
QMetaObject::Connection connectCommand(QAction* action, QObject* context, Handler handler) {
    return QObject::connect(action, &QAction::triggered, context,
                            [handler = std::move(handler)] { runReportingErrors(handler); });
}

template <typename Object>
QMetaObject::Connection connectCommand(QAction* action, Object* context,
                                       void (Object::*handler)()) {
    return connectCommand(action, static_cast<QObject*>(context),
                          [context, handler] { (context->*handler)(); });
}

// The same for a plain button's click.
template <typename Handler>
QMetaObject::Connection connectCommand(QAbstractButton* button, QObject* context, Handler handler) {
    return QObject::connect(button, &QAbstractButton::clicked, context,
                            [handler = std::move(handler)] { runReportingErrors(handler); });
}

} // namespace ui
