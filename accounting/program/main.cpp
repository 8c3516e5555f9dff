/*
 * Entry point: creates the application object, installs the message log from the environment, then
 * initialises and runs the program.
 */
#include "accounting/mainwindow/Startup.h"

#include "platform/ui/Application.h"
#include "platform/ui/MessageLog.h"

int MarvestaMain(int argc, char** argv) {
    ui::Application application(argc, argv);
    ui::MessageLog::installFromEnvironment();
    InitMarvesta();
    return RunMarvesta();
}

int main(int argc, char** argv) {
    return MarvestaMain(argc, argv);
}
