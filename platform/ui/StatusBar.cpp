/*
 * A QFrame whose horizontal layout ends in a stretch. Panels are QLabels inserted before that
 * stretch, so they line up from the left, and each is addressed by its index in m_panels. A panel
 * given a width of zero is hidden rather than left as an empty slot.
 */
#include "StatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace ui {

StatusBar::StatusBar(QWidget* parent)
    : QFrame(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->setSpacing(2);
    layout->addStretch();
    // The fixed vertical policy keeps the bar at its hint height when the window grows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int StatusBar::addPanel(int width) {
    auto* panel = new QLabel(this);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setFixedWidth(width);
    // A width of zero hides the panel, so it takes neither room nor layout spacing.
    panel->setVisible(width > 0);
    panel->setAttribute(Qt::WA_TransparentForMouseEvents); // double clicks reach the bar
    auto* box = static_cast<QHBoxLayout*>(layout());
    box->insertWidget(box->count() - 1, panel);
    m_panels.append(panel);
    return panelCount() - 1;
}

QString StatusBar::panelText(int panel) const {
    return m_panels.at(panel)->text();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    m_panels.at(panel)->setText(text);
}

int StatusBar::panelWidth(int panel) const {
    return m_panels.at(panel)->width();
}

void StatusBar::setPanelWidth(int panel, int width) {
    m_panels.at(panel)->setFixedWidth(width);
    m_panels.at(panel)->setVisible(width > 0);
}

QSize StatusBar::minimumSizeHint() const {
    // A zero width lets the window shrink past the panels, while the height still comes from the
    // frame's own hint.
    return {0, QFrame::minimumSizeHint().height()};
}

void StatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    // The base class still receives every double click, whichever button made it.
    QFrame::mouseDoubleClickEvent(event);
}

} // namespace ui
