#include "Application.h"

#include "MessageService.h"

#include "platform/os/Error.h"

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const os::Error& error) {
        MessageService::error(nullptr, error.message());
    } catch (const std::exception& error) {
        MessageService::error(nullptr, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

void Application::setTitle(const QString& title) {
    QGuiApplication::setApplicationDisplayName(title);
}

QString Application::title() {
    return QGuiApplication::applicationDisplayName();
}

} // namespace ui
