#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace ui {

enum class MessageIcon { Information, Question, Exclamation, Error };
enum class MessageButton { Ok, Yes, No };

struct Message {
    MessageIcon icon = MessageIcon::Information;
    QString caption;
    QString text;
    QList<MessageButton> buttons;
    MessageButton defaultButton = MessageButton::Ok;
    QPointer<QWidget> owner; // null: a box with no owner window
};

// Shows a message and returns the button that closed it.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    virtual MessageButton present(const Message& message) = 0;
};

// The one place every message box of the programs goes through. Every box is captioned
// with the application title (ui::Application::title). Tests put a
// presenter of their own in place of the real boxes.
class MessageService {
public:
    static void information(QWidget* owner, const QString& text);
    // Yes/No; returns true for Yes.
    static bool question(QWidget* owner, const QString& text,
                         MessageButton defaultButton = MessageButton::Yes);
    static void exclamation(QWidget* owner, const QString& text);
    // The standard error box.
    static void error(QWidget* owner, const QString& text);

    static MessageButton show(const Message& message);
    // The real box, whatever presenter is installed.
    static MessageButton showBox(const Message& message);
    static QString caption();
    // The width a box needs across for its title, in the title bar's bold font, with the
    // frame's icon and three buttons beside it (each as wide as the bar is tall).
    static int titleWidth(const QWidget& box);

    // Null restores the real message boxes.
    static void setPresenter(MessagePresenter* presenter);
    static MessagePresenter* presenter();
};

} // namespace ui
