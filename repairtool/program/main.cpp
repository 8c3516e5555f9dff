#include "repairtool/FmFixUnit.h"

#include "platform/ui/Application.h"
#include "platform/ui/MessageLog.h"

// No application title is set: message boxes carry the program's name.
int SendrelMain(int argc, char** argv) {
    ui::Application application(argc, argv);
    ui::MessageLog::installFromEnvironment();
    TFmFix form; // its creation runs the repair and asks the application to end
    FmFix = &form;
    const int code = ui::Application::run(); // returns at once: the end was requested
    FmFix = nullptr;
    return code;
}

int main(int argc, char** argv) {
    return SendrelMain(argc, argv);
}
