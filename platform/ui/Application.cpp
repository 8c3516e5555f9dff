#include "Application.h"

#include "Command.h"
#include "ErrorMessages.h"
#include "MessageService.h"

#include "platform/os/Error.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>
#include <utility>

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
    // Commands catch their own errors (connectCommand); this is the backstop for the event
    // handlers that are not commands: key presses, double clicks, a grid's cell moves.
    bool handled = false;
    runReportingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

namespace {

QString& storedTitle() {
    static QString title;
    return title;
}

struct RunState {
    bool running = false;
    std::optional<int> endRequested;
};

RunState& runState() {
    static RunState state;
    return state;
}

} // namespace

void Application::setTitle(const QString& title) {
    storedTitle() = title;
}

QString Application::title() {
    return storedTitle().isEmpty() ? QCoreApplication::applicationName() : storedTitle();
}

void Application::requestEnd(int exitCode) {
    runState().endRequested = exitCode;
    if (runState().running)
        QCoreApplication::exit(exitCode);
}

int Application::run() {
    RunState& state = runState();
    // A request is answered by the run it ends, never by a later one.
    if (state.endRequested)
        return *std::exchange(state.endRequested, std::nullopt);
    state.running = true;
    const int code = QApplication::exec();
    state.running = false;
    state.endRequested.reset();
    return code;
}

} // namespace ui
