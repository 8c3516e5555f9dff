#include "MessageService.h"

#include "Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace ui {
namespace {

QMessageBox::StandardButton standardButton(MessageButton button) {
    switch (button) {
    case MessageButton::Yes:
        return QMessageBox::Yes;
    case MessageButton::No:
        return QMessageBox::No;
    case MessageButton::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QString buttonText(MessageButton button) {
    switch (button) {
    case MessageButton::Yes:
        return QStringLiteral("&Sí");
    case MessageButton::No:
        return QStringLiteral("&No");
    case MessageButton::Ok:
        break;
    }
    return QStringLiteral("Aceptar");
}

QMessageBox::Icon standardIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

class MessageBoxPresenter : public MessagePresenter {
public:
    MessageButton present(const Message& message) override {
        QMessageBox box(standardIcon(message.icon), message.caption, message.text,
                        QMessageBox::NoButton, message.owner);
        // Spanish whatever translations the machine has.
        for (MessageButton button : message.buttons)
            box.addButton(standardButton(button))->setText(buttonText(button));
        box.setDefaultButton(standardButton(message.defaultButton));
        box.exec();
        const auto clicked = box.standardButton(box.clickedButton());
        for (MessageButton button : message.buttons)
            if (standardButton(button) == clicked)
                return button;
        // Closed by Esc or the title bar: the box's escape answer.
        return message.buttons.contains(MessageButton::No) ? MessageButton::No
                                                           : message.defaultButton;
    }
};

MessagePresenter*& installed() {
    static MessagePresenter* presenter = nullptr;
    return presenter;
}

Message makeMessage(MessageIcon icon, QWidget* owner, const QString& text,
                    QList<MessageButton> buttons, MessageButton defaultButton) {
    Message message;
    message.icon = icon;
    message.caption = MessageService::caption();
    message.text = text;
    message.buttons = std::move(buttons);
    message.defaultButton = defaultButton;
    message.owner = owner;
    return message;
}

} // namespace

QString MessageService::caption() {
    return Application::title();
}

void MessageService::information(QWidget* owner, const QString& text) {
    show(
        makeMessage(MessageIcon::Information, owner, text, {MessageButton::Ok}, MessageButton::Ok));
}

bool MessageService::question(QWidget* owner, const QString& text, MessageButton defaultButton) {
    return show(makeMessage(MessageIcon::Question, owner, text,
                            {MessageButton::Yes, MessageButton::No}, defaultButton)) ==
           MessageButton::Yes;
}

void MessageService::exclamation(QWidget* owner, const QString& text) {
    show(
        makeMessage(MessageIcon::Exclamation, owner, text, {MessageButton::Ok}, MessageButton::Ok));
}

void MessageService::error(QWidget* owner, const QString& text) {
    show(makeMessage(MessageIcon::Error, owner, text, {MessageButton::Ok}, MessageButton::Ok));
}

MessageButton MessageService::show(const Message& message) {
    if (MessagePresenter* presenter = installed())
        return presenter->present(message);
    return showBox(message);
}

MessageButton MessageService::showBox(const Message& message) {
    MessageBoxPresenter boxes;
    return boxes.present(message);
}

void MessageService::setPresenter(MessagePresenter* presenter) {
    installed() = presenter;
}

MessagePresenter* MessageService::presenter() {
    return installed();
}

} // namespace ui
