#pragma once

#include "MessageService.h"

#include <QString>

namespace ui {

// Writes every message box to a file, then shows the real box and answers it with its
// default button from inside the box's own loop, so the program runs on exactly as it does
// when a user presses the button. A test that runs a whole program as a child process
// names the file in the environment variable MARVESTA_MESSAGE_LOG and reads back what the
// program showed; without the variable the boxes wait for the user.
class MessageLog : public MessagePresenter {
public:
    explicit MessageLog(QString path);

    MessageButton present(const Message& message) override;

    // One JSON object per line: "icon" ("information", "question", "exclamation",
    // "error"), "caption" and "text".
    static QString iconName(MessageIcon icon);

    // Installs a log for the whole run when the variable names a file.
    static void installFromEnvironment();

private:
    QString m_path;
};

} // namespace ui
