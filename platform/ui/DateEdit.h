#pragma once

#include <QDateEdit>

class QCalendarWidget;

namespace ui {

// An unbound date editor (dd/mm/yyyy, centred, no time) that accepts only dates from its
// minimum to its maximum and opens a calendar limited to them on F4.
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab (and Enter as Tab) leaves the editor instead of stepping through its sections.
    bool focusNextPrevChild(bool next) override;

private:
    QCalendarWidget* m_calendar = nullptr;
};

} // namespace ui
