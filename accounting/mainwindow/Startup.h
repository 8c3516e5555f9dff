#pragma once

#include "platform/os/ProgramVersion.h"

// The version this build of the program carries (from the build's project version).
os::ProgramVersion BuildVersion();

// Names the application ("Quorlane Contabilidad") and declares its version.
void InitMarvesta();

// Creates the main window (the whole start-up), shows it maximized and runs the event loop
// until the main window closes; returns the loop's exit code.
int RunMarvesta();

// From here on SIGTERM, SIGINT and SIGHUP end the program as "Salir" does, except that work
// not yet committed (an editor's, a list's) is rolled back first, then every window's event
// loop ends and the windows and the data module close as usual (the connection detached),
// so the program exits within a second.
// Called once the main window has opened the database (the client sets its own handlers
// when it first attaches).
void EndOnTerminationSignals();
