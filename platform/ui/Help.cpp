/*
 * Keeps the program's help state in one function-local static: the help file's path, the optional
 * handler and the single help viewer window. request() lets the handler see each command first and
 * runs the standard handling unless the handler cleared callHelp. showContents and showPopup load
 * the help file again on every call.
 */
#include "Help.h"

#include "HelpPopup.h"
#include "HelpViewer.h"

#include "platform/os/Error.h"
#include "platform/os/HelpFile.h"

#include <QPointer>

namespace ui {
namespace {

struct State {
    QString helpFile;
    Help::Handler handler;
    QPointer<HelpViewer> viewer;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void Help::setHelpFile(const QString& path) {
    state().helpFile = path;
}

QString Help::helpFile() {
    return state().helpFile;
}

void Help::setHandler(Handler handler) {
    state().handler = std::move(handler);
}

bool Help::request(HelpCommand command, int data) {
    // callHelp starts true, so with no handler, or one that leaves it alone, the standard handling
    // runs and request returns true whatever the handler returned.
    bool callHelp = true;
    bool handled = false;
    if (state().handler)
        handled = state().handler(command, data, callHelp);
    if (!callHelp)
        return handled;
    switch (command) {
    case HelpCommand::Contents:
        showContents();
        break;
    case HelpCommand::ContextPopup:
        // A pop-up asked for through request has no owner widget.
        showPopup(data, nullptr);
        break;
    }
    return true;
}

void Help::showContents() {
    // Loaded before the viewer is touched, so a file that fails to load leaves an open viewer as
    // it was.
    auto file = os::HelpFile::load(state().helpFile);
    // The viewer deletes itself on close and the QPointer then turns null, so a closed viewer is
    // made anew.
    if (!state().viewer) {
        state().viewer = new HelpViewer(std::move(file));
    } else {
        state().viewer->setHelpFile(std::move(file));
    }
    state().viewer->showTopic(state().viewer->helpFile().contents().id);
    state().viewer->show();
    state().viewer->raise();
    state().viewer->activateWindow();
}

void Help::showPopup(int context, QWidget* owner) {
    const auto file = os::HelpFile::load(state().helpFile);
    const auto text = file.popup(context);
    if (!text)
        throw os::Error(QStringLiteral("El archivo de ayuda \"%1\" no tiene texto para el "
                                       "contexto %2.")
                            .arg(state().helpFile)
                            .arg(context));
    auto* popup = new HelpPopup(*text, owner);
    popup->show();
}

} // namespace ui
