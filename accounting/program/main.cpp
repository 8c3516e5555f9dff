#include "accounting/mainwindow/Startup.h"

#include "platform/ui/Application.h"

int MarvestaMain(int argc, char** argv) {
    ui::Application application(argc, argv);
    InitMarvesta();
    return RunMarvesta();
}

int main(int argc, char** argv) {
    return MarvestaMain(argc, argv);
}
