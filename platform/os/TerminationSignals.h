#pragma once

#include <QObject>

class QSocketNotifier;

namespace os {

// Turns SIGTERM, SIGINT and SIGHUP (logout, a service manager, Ctrl+C, a closed terminal)
// into a Qt signal delivered in the event loop, through a pipe the handler writes to: a
// signal handler itself may do next to nothing. Install it after the database client has
// loaded and attached, since the client sets handlers of its own for some of them.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // The one instance, made on first call; every call sets the handlers again.
    static TerminationSignals* install();

    // Ends the process with that code after the delay unless it ended before: a last resort
    // for a shutdown that hangs (a server that no longer answers).
    static void exitAfter(int milliseconds, int exitCode);

signals:
    void received(int signalNumber);

private:
    TerminationSignals();
    void readPending();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace os
