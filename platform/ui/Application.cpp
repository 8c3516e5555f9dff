#include "Application.h"

#include "ErrorMessages.h"
#include "MessageService.h"

#include "platform/os/Error.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // Qt's own texts (dialog buttons, the printer dialog) in Spanish.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

void Application::showError(const os::Error& error) {
    MessageService::error(nullptr, ErrorMessages::forUser(error));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const os::Error& error) {
        showError(error);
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
