#pragma once

#include "platform/os/Error.h"

#include <QApplication>

namespace ui {

// The programs' application object. An error that escapes an event handler is shown in
// the standard error box (application title as caption, the error's message as text) and
// the event loop goes on, so the window that raised it stays usable.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
    // The standard error box for an error, worded for the user.
    static void showError(const os::Error& error);

    // The application title: caption of every message box.
    static void setTitle(const QString& title);
    static QString title();
};

} // namespace ui
