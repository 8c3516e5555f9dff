#pragma once

#include <QObject>

class QWidget;

namespace ui {

// Enter moves the focus within a window exactly like Tab (Shift+Enter like Shift+Tab).
// On a push button Enter presses it. On a check box or radio button Enter never reaches
// the window (so it can never press the window's default button): by default it does
// nothing there; with setCheckBoxesMoveOn(true), as the filter dialogs want, it moves on
// like Tab without ticking the box.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit EnterAsTab(QWidget* window);

    void setCheckBoxesMoveOn(bool moveOn) { m_checkBoxesMoveOn = moveOn; }
    bool checkBoxesMoveOn() const { return m_checkBoxesMoveOn; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_checkBoxesMoveOn = false;
};

} // namespace ui
