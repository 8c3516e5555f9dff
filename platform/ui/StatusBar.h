#pragma once

#include <QFrame>
#include <QList>

class QLabel;

namespace ui {

// A status bar of fixed-width text panels, without a size grip. Its tool tip is its hint.
class StatusBar : public QFrame {
    Q_OBJECT
public:
    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel with centred text drawn raised; returns its index.
    int addPanel(int width);
    int panelCount() const { return static_cast<int>(m_panels.size()); }

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    int panelWidth(int panel) const;
    void setPanelWidth(int panel, int width);

    // Panels never hold the window at a width: what does not fit is cut off.
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QList<QLabel*> m_panels;
};

} // namespace ui
