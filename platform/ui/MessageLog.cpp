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
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QJsonObject line{{QStringLiteral("icon"), iconName(message.icon)},
                               {QStringLiteral("caption"), message.caption},
                               {QStringLiteral("text"), message.text}};
        file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
    }
    // Runs once the box's loop is running: the default button is the one Enter presses.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->defaultButton())
            box->defaultButton()->click();
    });
    return MessageService::showBox(message);
}

void MessageLog::installFromEnvironment() {
    const QString path =
        QProcessEnvironment::systemEnvironment().value(QStringLiteral("MARVESTA_MESSAGE_LOG"));
    if (path.isEmpty())
        return;
    static MessageLog log(path);
    MessageService::setPresenter(&log);
}

} // namespace ui
