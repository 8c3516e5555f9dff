/*
 * Routes every message either to an installed presenter or, when none is set, to a modal
 * QMessageBox. The convenience functions build a Message captioned with the application title,
 * offering Ok or Yes/No, and pass it to show; question turns the answer into a bool. The box
 * presenter maps the enums to Qt's standard buttons and icons with Spanish labels, widens the box
 * so its title fits, runs exec and maps the clicked standard button back. The installed presenter
 * is one function-local static pointer shared by setPresenter, presenter and show.
 */
#include "MessageService.h"

#include "Application.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>

namespace ui {
namespace {

// Ok has its own case and is also the fallback after the switch, so the function always returns a
// button.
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

// The ampersand marks the Alt-key mnemonic letter; the Ok label carries none.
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

// A box of a short text would be narrower than its own title, which the window manager then
// elides: the box keeps room across for the title and, beside it, the frame's icon and its
// three buttons.
void keepTitleWhole(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    // The spacer has zero height and sits in a new row below every other row, spanning all
    // columns, so it only sets a minimum width. For example, a title 150 px wide with a 20 px bar
    // gives 230 px.
    grid->addItem(new QSpacerItem(MessageService::titleWidth(box), 0), grid->rowCount(), 0, 1,
                  grid->columnCount());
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
        keepTitleWhole(box);
        // exec runs a nested event loop until the box closes; MessageLog's timer relies on this
        // loop to answer the box.
        box.exec();
        // The clicked standard button is matched back to the first offered MessageButton that maps
        // to it.
        const auto clicked = box.standardButton(box.clickedButton());
        for (MessageButton button : message.buttons)
            if (standardButton(button) == clicked)
                return button;
        // Closed by Esc or the title bar: the box's escape answer.
        return message.buttons.contains(MessageButton::No) ? MessageButton::No
                                                           : message.defaultButton;
    }
};

// Returned by reference so that setPresenter can assign through it. The pointer starts null and
// does not own the presenter: whoever installs one must keep it alive while it is installed.
MessagePresenter*& installed() {
    static MessagePresenter* presenter = nullptr;
    return presenter;
}

Message makeMessage(MessageIcon icon, QWidget* owner, const QString& text,
                    QList<MessageButton> buttons, MessageButton defaultButton) {
    Message message;
    message.icon = icon;
    // The caption is fetched anew for each message, so it always follows Application::title.
    message.caption = MessageService::caption();
    message.text = text;
    message.buttons = std::move(buttons);
    message.defaultButton = defaultButton;
    message.owner = owner;
    return message;
}

} // namespace

// The bar font is the QMdiSubWindowTitleBar font made bold. With a title advance of 150 px and a
// 30 px bar the result is 150 + 4 * 30 = 270 px.
int MessageService::titleWidth(const QWidget& box) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 4 * bar;
}

QString MessageService::caption() {
    return Application::title();
}

void MessageService::information(QWidget* owner, const QString& text) {
    show(
        makeMessage(MessageIcon::Information, owner, text, {MessageButton::Ok}, MessageButton::Ok));
}

// The default chooses which button Enter presses; only a Yes answer gives true, so a box closed
// any other way counts as No.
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
    // An installed presenter replaces the box entirely. A presenter that wants the real box calls
    // showBox, because calling show again would come straight back to itself.
    if (MessagePresenter* presenter = installed())
        return presenter->present(message);
    return showBox(message);
}

MessageButton MessageService::showBox(const Message& message) {
    // A fresh, stateless presenter is built for each call.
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
