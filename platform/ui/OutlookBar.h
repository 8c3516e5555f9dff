#pragma once

#include <QList>
#include <QToolButton>
#include <QWidget>

class QToolBox;

namespace ui {

class Action;

// A large command-bar button bound to a command: it shows the command's caption and
// picture and follows its enabled state, but not its visibility (a hidden command keeps
// its button). A click runs the command.
class BarButton : public QToolButton {
    Q_OBJECT
public:
    BarButton(Action* action, QWidget* parent);
    Action* action() const { return m_action; }

    // The width a caption may take on one line: the bar's less its margins and the
    // button's frame. A longer caption is broken in two lines at a space.
    static constexpr int captionRoom = 130;

private:
    void follow();
    QString wrapped(const QString& caption) const;
    Action* m_action;
};

// Outlook-style command bar: pages stacked under their header buttons, one page open at a
// time, each page a column of large buttons with 32 x 32 pictures.
class OutlookBar : public QWidget {
    Q_OBJECT
public:
    explicit OutlookBar(QWidget* parent = nullptr);

    // Returns the index of the new page.
    int addPage(const QString& caption);
    BarButton* addButton(int page, Action* action);

    int pageCount() const;
    QString pageCaption(int page) const;
    QList<BarButton*> buttons(int page) const;

    int currentPage() const;
    void setCurrentPage(int page);

signals:
    void currentPageChanged(int page);

private:
    QToolBox* m_pages;
};

} // namespace ui
