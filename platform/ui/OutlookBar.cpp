/*
 * BarButton mirrors an Action's text, icon and command-enabled state, refreshing on both the
 * action's changed signal and commandEnabledChanged, and breaks a long caption onto two lines.
 * OutlookBar wraps a QToolBox in which each page is a widget whose vertical layout ends in a
 * stretch. Buttons are inserted before that stretch so they stack at the top, and buttons() finds
 * them again by scanning the layout.
 */
#include "OutlookBar.h"

#include "Action.h"

#include <QFontMetrics>
#include <QToolBox>

#include <QVBoxLayout>
#include <algorithm>

namespace ui {

BarButton::BarButton(Action* action, QWidget* parent)
    : QToolButton(parent)
    , m_action(action) {
    setObjectName(QStringLiteral("btn") + action->objectName());
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setAutoRaise(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(action, &QAction::changed, this, &BarButton::follow);
    connect(action, &Action::commandEnabledChanged, this, &BarButton::follow);
    // The command state is checked again at click time rather than relying only on the button's
    // enabled state.
    connect(this, &QToolButton::clicked, action, [action] {
        if (action->isCommandEnabled())
            action->trigger();
    });
    // Called once here so the button starts with the action's current state instead of waiting for
    // the first change signal.
    follow();
}

QString BarButton::wrapped(const QString& caption) const {
    const QFontMetrics metrics(font());
    if (metrics.horizontalAdvance(caption) <= captionRoom)
        return caption;
    // The space that leaves the wider of the two lines narrowest.
    qsizetype best = -1;
    int bestWidth = 0;
    // Each space is tried as the break point. For "Add new item", splitting at index 3 gives "Add"
    // / "new item" and splitting at index 7 gives "Add new" / "item"; the split whose wider half
    // is narrower wins, and ties keep the earlier space. A caption with no space comes back
    // unchanged even when it is too wide.
    for (qsizetype at = caption.indexOf(u' '); at >= 0; at = caption.indexOf(u' ', at + 1)) {
        const int width = std::max(metrics.horizontalAdvance(caption.left(at)),
                                   metrics.horizontalAdvance(caption.mid(at + 1)));
        if (best < 0 || width < bestWidth) {
            best = at;
            bestWidth = width;
        }
    }
    return best < 0 ? caption : caption.left(best) + u'\n' + caption.mid(best + 1);
}

void BarButton::follow() {
    setText(wrapped(m_action->text()));
    setIcon(m_action->icon());
    setEnabled(m_action->isCommandEnabled());
}

OutlookBar::OutlookBar(QWidget* parent)
    : QWidget(parent)
    , m_pages(new QToolBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    connect(m_pages, &QToolBox::currentChanged, this, &OutlookBar::currentPageChanged);
}

int OutlookBar::addPage(const QString& caption) {
    // The page has no parent until addItem places it in the toolbox, which then owns it.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addStretch();
    return m_pages->addItem(page, caption);
}

BarButton* OutlookBar::addButton(int page, Action* action) {
    QWidget* widget = m_pages->widget(page);
    // The static_cast is sound only for pages made by addPage, whose layout is a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(widget->layout());
    auto* button = new BarButton(action, widget);
    layout->insertWidget(layout->count() - 1, button); // before the closing stretch
    return button;
}

int OutlookBar::pageCount() const {
    return m_pages->count();
}

QString OutlookBar::pageCaption(int page) const {
    return m_pages->itemText(page);
}

QList<BarButton*> OutlookBar::buttons(int page) const {
    QList<BarButton*> result;
    // Items without a widget, such as the closing stretch, give null and are skipped by the cast.
    QLayout* layout = m_pages->widget(page)->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (auto* button = qobject_cast<BarButton*>(layout->itemAt(i)->widget()))
            result.append(button);
    return result;
}

int OutlookBar::currentPage() const {
    return m_pages->currentIndex();
}

void OutlookBar::setCurrentPage(int page) {
    m_pages->setCurrentIndex(page);
}

} // namespace ui
