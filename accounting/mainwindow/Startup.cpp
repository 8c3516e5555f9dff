#include "Startup.h"

#include "Main.h"

#include "platform/ui/Application.h"

#include <memory>

os::ProgramVersion BuildVersion() {
    return {MARVESTA_VERSION_MAJOR, MARVESTA_VERSION_MINOR, MARVESTA_VERSION_RELEASE,
            MARVESTA_VERSION_BUILD};
}

void InitMarvesta() {
    ui::Application::setTitle(QStringLiteral("Quorlane Contabilidad"));
    QCoreApplication::setApplicationVersion(BuildVersion().text());
}

int RunMarvesta() {
    auto window = std::make_unique<TfrmMain>();
    window->showMaximized();
    return QApplication::exec();
}
