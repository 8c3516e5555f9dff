#pragma once

#include "platform/os/ProgramVersion.h"

// The version this build of the program carries (from the build's project version).
os::ProgramVersion BuildVersion();

// Names the application ("Quorlane Contabilidad") and declares its version.
void InitMarvesta();

// Creates the main window (the whole start-up), shows it maximized and runs the event loop
// until the main window closes; returns the loop's exit code.
int RunMarvesta();
