#include "Command.h"

#include "Application.h"
#include "MessageService.h"

#include "platform/os/Error.h"

namespace ui {

namespace {

// Errors shown so far; triggerCommand compares it around a command it runs.
int reportedErrors = 0;

} // namespace

bool runReportingErrors(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const os::Error& error) {
        ++reportedErrors;
        Application::showError(error);
    } catch (const std::exception& error) {
        ++reportedErrors;
        MessageService::error(nullptr, QString::fromLocal8Bit(error.what()));
    }
    return false;
}

bool triggerCommand(QAction* action) {
    const int before = reportedErrors;
    action->trigger();
    return reportedErrors == before;
}

} // namespace ui
