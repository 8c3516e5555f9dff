#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

enum class HelpCommand {
    Contents,     // open the help file on its contents
    ContextPopup, // show the pop-up text of a context number
};

// The application's help file and its requests. A request first goes to the handler (the
// application-events hook), which tells whether it handled it and whether the standard
// handling should still run; the standard handling opens the help viewer on the contents or
// shows the pop-up text of the context.
class Help {
public:
    // Returns whether it handled the request; sets callHelp to false to stop the standard
    // handling.
    using Handler = std::function<bool(HelpCommand command, int data, bool& callHelp)>;

    static void setHelpFile(const QString& path);
    static QString helpFile();
    static void setHandler(Handler handler);

    // Errors of the help file (missing, malformed, no such context) raise os::Error.
    static bool request(HelpCommand command, int data = 0);

    // The standard handling, also for handlers that do part of it themselves.
    static void showContents();
    static void showPopup(int context, QWidget* owner);
};

} // namespace ui
