#include "Application.h"

#include "Command.h"
#include "ErrorMessages.h"
#include "MessageService.h"

#include "platform/db/Error.h"
#include "platform/os/CharacterType.h"
#include "platform/os/Error.h"

#include <QScopeGuard>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>
#include <utility>

namespace ui {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv) {
    // After the application object set the user's locale: file names with accents reach
    // the database engine whatever that locale is.
    os::ensureUtf8CharacterType();
    // Qt's own texts (dialog buttons, the printer dialog) in Spanish.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

namespace {

// A lost connection fails every call after it: one box for it per command the user runs
// (a key press or a click, and everything that follows from it: timers, repaints, the
// windows it closes), not one per call. A later command that meets it is told once again.
struct LostConnectionBoxes {
    quint64 command = 0;       // counts the user's key presses and clicks
    quint64 lastBoxed = ~0ULL; // the command during which the last such box was shown
    bool showing = false;      // the box is on screen: what the user does there is no command
};

LostConnectionBoxes& lostConnectionBoxes() {
    static LostConnectionBoxes boxes;
    return boxes;
}

bool isUserCommand(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut: // a key that a shortcut takes never arrives as a key press
        return true;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return event->spontaneous();
    default:
        return false;
    }
}

bool isLostConnection(const os::Error& error) {
    const auto* database = dynamic_cast<const db::DatabaseError*>(&error);
    return database && database->connectionLost();
}

} // namespace

void Application::showError(const os::Error& error) {
    LostConnectionBoxes& boxes = lostConnectionBoxes();
    if (!isLostConnection(error)) {
        MessageService::error(nullptr, ErrorMessages::forUser(error));
        return;
    }
    if (boxes.showing || boxes.lastBoxed == boxes.command)
        return;
    boxes.lastBoxed = boxes.command;
    boxes.showing = true;
    const auto shown = qScopeGuard([&boxes] { boxes.showing = false; });
    MessageService::error(nullptr, ErrorMessages::forUser(error));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (isUserCommand(event) && !lostConnectionBoxes().showing)
        ++lostConnectionBoxes().command;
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
