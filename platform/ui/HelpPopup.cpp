/*
 * Builds a Qt::Popup frame holding one word-wrapped plain-text label. Qt closes the frame at the
 * next click or key, and it deletes itself on close; text() finds the label again by its object
 * name.
 */
#include "HelpPopup.h"

#include <QCursor>
#include <QLabel>
#include <QVBoxLayout>

namespace ui {

HelpPopup::HelpPopup(const QString& text, QWidget* owner)
    : QFrame(owner, Qt::Popup) {
    setObjectName(QStringLiteral("HelpPopup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    setPalette(colours);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblTexto"));
    label->setWordWrap(true);
    // Plain text, so markup in a help text is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setMaximumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    // Sized to the label, which is at most 360 pixels wide, before its top-left corner is moved to
    // the mouse.
    adjustSize();
    move(QCursor::pos());
}

QString HelpPopup::text() const {
    return findChild<QLabel*>(QStringLiteral("lblTexto"))->text();
}

} // namespace ui
