#pragma once

#include "MessageService.h"

#include <QString>

namespace ui {

// Writes every message box to a file instead of showing it, and answers it with its
// default button. A test that runs a whole program as a child process names the file in
// the environment variable MARVESTA_MESSAGE_LOG and reads back what the program showed;
// without the variable the real boxes are shown.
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
