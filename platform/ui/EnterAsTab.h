#pragma once

#include <QObject>

class QWidget;

namespace ui {

// Enter moves the focus within a window exactly like Tab (Shift+Enter like Shift+Tab),
// except on a button, check box or radio button, where Enter keeps its own meaning.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    explicit EnterAsTab(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
};

} // namespace ui
