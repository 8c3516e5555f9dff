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

    // The application title: caption of every message box; the program's name while none
    // is set. It is not Qt's application display name, which the platform would append to
    // every window's title ("Configuración — Quorlane Contabilidad"): a window's title is
    // its caption alone.
    static void setTitle(const QString& title);
    static QString title();

    // Asks the run to end with exitCode. Unlike a queued quit, the request is not used up
    // by a message box's own loop when one is shown after it: run() returns at once when
    // the request came before it, and the loop it runs ends when the request comes later.
    static void requestEnd(int exitCode);
    // The message loop, until the end is requested or the last window closes.
    static int run();
};

} // namespace ui
