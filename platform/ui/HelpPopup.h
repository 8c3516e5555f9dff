#pragma once

#include <QFrame>

namespace ui {

// A help file's pop-up text: a small framed box near the mouse that closes itself at the
// next click or key.
class HelpPopup : public QFrame {
    Q_OBJECT
public:
    HelpPopup(const QString& text, QWidget* owner);

    QString text() const;
};

} // namespace ui
