/*
 * Appends each message as one compact JSON line to the file at m_path, then shows the real box
 * through MessageService::showBox while a 10 ms timer presses the box's default button once the
 * box is visible. installFromEnvironment reads the file path from the environment and installs a
 * single static instance as the service's presenter, so every later message of the run goes
 * through present.
 */
#include "MessageLog.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>

namespace ui {

MessageLog::MessageLog(QString path)
    : m_path(std::move(path)) {}

QString MessageLog::iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Question:
        return QStringLiteral("question");
    case MessageIcon::Exclamation:
        return QStringLiteral("exclamation");
    case MessageIcon::Error:
        return QStringLiteral("error");
    case MessageIcon::Information:
        break;
    }
    return QStringLiteral("information");
}

MessageButton MessageLog::present(const Message& message) {
    {
        QFile file(m_path); // written out before the box shows
        // If the file cannot be opened the line is dropped and the box is still shown and
        // answered.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const QJsonObject line{{QStringLiteral("icon"), iconName(message.icon)},
                                   {QStringLiteral("caption"), message.caption},
                                   {QStringLiteral("text"), message.text}};
            // Compact JSON holds no line breaks of its own, so the appended newline keeps exactly
            // one object per line.
            file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
        }
    }
    // Answers once the box's own loop runs: the default button is the one Enter presses.
    QTimer answer;
    answer.setInterval(10);
    // The lambda holds the timer by reference, which is safe because the timer lives on this stack
    // frame until showBox returns. Ticks that find no visible QMessageBox with a default button
    // simply wait for the next tick.
    QObject::connect(&answer, &QTimer::timeout, &answer, [&answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->defaultButton())
            return;
        answer.stop();
        box->defaultButton()->click();
    });
    answer.start();
    return MessageService::showBox(message);
}

void MessageLog::installFromEnvironment() {
    const QString path =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("MARVESTA_MESSAGE_LOG"));
    if (path.isEmpty())
        return;
    // Initialised on the first call only, so it lives until exit and the pointer given to
    // setPresenter stays valid; a later call keeps the first path.
    static MessageLog log(path);
    MessageService::setPresenter(&log);
}

} // namespace ui
