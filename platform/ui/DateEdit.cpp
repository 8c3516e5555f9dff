/*
 * Sets up a QDateEdit for typed short dates with no spin buttons, and builds a popup calendar the
 * first time F4 is pressed, then reuses it. Picking a date in the calendar hides it, sets that
 * date on the editor and gives the focus back to the editor. The calendar's range and selection
 * are reset on every opening, so it always matches the editor's current limits and value.
 */
#include "DateEdit.h"
#include "platform/db/DateText.h"

#include <QCalendarWidget>
#include <QKeyEvent>

namespace ui {

DateEdit::DateEdit(QWidget* parent)
    : QDateEdit(parent) {
    setDisplayFormat(db::shortDateFormat());
    setAlignment(Qt::AlignCenter);
    setCalendarPopup(false);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Typed digits stay as typed until the editor is left; a date outside the range is
    // then taken back to the nearest allowed one, visibly.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
}

// The calendar is made only once and is parented to the editor; Qt::Popup turns it into a
// top-level popup window even though it has a parent.
void DateEdit::showCalendar() {
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calendar"));
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        auto choose = [this](QDate chosen) {
            m_calendar->hide();
            setDate(chosen);
            setFocus();
        };
        // Both activated (Enter or double click) and a single click choose the date, through the
        // same handler.
        connect(m_calendar, &QCalendarWidget::activated, this, choose);
        connect(m_calendar, &QCalendarWidget::clicked, this, choose);
    }
    // Reset on every opening because the editor's minimum, maximum and date may have changed since
    // the last one.
    m_calendar->setDateRange(minimumDate(), maximumDate());
    m_calendar->setSelectedDate(date());
    // A popup is top-level, so the point just below the editor is mapped to global coordinates.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}

void DateEdit::keyPressEvent(QKeyEvent* event) {
    // Only a bare F4 opens the calendar; F4 with any modifier goes on to QDateEdit.
    if (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) {
        showCalendar();
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DateEdit::focusNextPrevChild(bool next) {
    // Calls QWidget's version directly, skipping QDateEdit's own handling of focus moves.
    return QWidget::focusNextPrevChild(next);
}

} // namespace ui
