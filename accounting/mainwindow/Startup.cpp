/*
 * Holds the program's start-up steps: naming the application, setting its version, creating and
 * showing the main window and running the event loop. EndOnTerminationSignals connects the
 * termination signals to a handler that rolls back open transactions and then ends every event
 * loop.
 */
#include "Startup.h"

#include "Main.h"

#include "accounting/datamodule/Source.h"
#include "platform/db/Database.h"
#include "platform/os/TerminationSignals.h"
#include "platform/ui/Application.h"

#include <memory>
#include <utility>

os::ProgramVersion BuildVersion() {
    return {MARVESTA_VERSION_MAJOR, MARVESTA_VERSION_MINOR, MARVESTA_VERSION_RELEASE,
            MARVESTA_VERSION_BUILD};
}

void InitMarvesta() {
    ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad"));
    QCoreApplication::setApplicationVersion(BuildVersion().text());
}

void EndOnTerminationSignals() {
    static bool connected = false;
    // std::exchange returns the old flag and sets it, so only the first call connects the handler;
    // later calls only install the signal handlers again.
    if (std::exchange(connected, true)) {
        os::TerminationSignals::install(); // the handlers again, the connection once
        return;
    }
    QObject::connect(os::TerminationSignals::install(), &os::TerminationSignals::received, qApp,
                     [](int signalNumber) {
                         // E.g. SIGTERM (15) gives exit code 143.
                         const int exitCode = 128 + signalNumber;
                         // Arms a forced exit 900 ms later in case the rollback or the loops do
                         // not finish.
                         os::TerminationSignals::exitAfter(900, exitCode); // a last resort
                         if (dtaSource && dtaSource->dbConta)
                             dtaSource->dbConta->rollbackTransactions();
                         // Ends every running loop, modal windows' included; a loop started
                         // after this returns at once.
                         QCoreApplication::exit(exitCode);
                     });
}

int RunMarvesta() {
    auto window = std::make_unique<TfrmMain>();
    EndOnTerminationSignals();
    window->showMaximized();
    return ui::Application::run();
}
